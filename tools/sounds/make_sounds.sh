#!/bin/sh
# Makes the game's sounds with sox: small 16-bit WAV files in OUT_DIR.
# Usage: make_sounds.sh OUT_DIR [TAG]
# Each file is written under a temporary name ending in TAG and renamed into place, so build
# folders sharing one source tree never read a half-written sound.
set -eu

out=${1:?usage: make_sounds.sh OUT_DIR [TAG]}
tag=${2:-$$}
command -v sox >/dev/null || { echo "make_sounds.sh: sox not found (Debian package sox)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -R: repeatable noise, so a rebuild gives the same bytes.
mono="-R -r 22050 -c 1 -b 16"

# tone FILE FORMAT EFFECT...: a synthesised sound.
tone() {
    file=$1
    format=$2
    shift 2
    sox $format -n $format -t wav "$file" "$@"
}

# publish NAME FILE: moves a finished sound into place.
publish() {
    tmp="$out/.$1.$tag.tmp"
    cp "$2" "$tmp"
    mv -f "$tmp" "$out/$1.wav"
}

# The page buttons' "Click": a short bright tick.
tone "$work/Click.wav" "$mono" synth 0.05 sine 1500 fade q 0.002 0.05 0.045 gain -5
# The toolkit's "click": a softer, lower tick.
tone "$work/ButtonClick.wav" "$mono" synth 0.04 square 700 gain -14 lowpass 2500 fade q 0.001 0.04 0.035

# The machine at work: four hammer blows in half a second, each fading to silence, so the
# file loops without a seam.
tone "$work/blow.wav" "$mono" synth 0.125 brownnoise synth 0.125 sine mix 65 gain -6 lowpass 900 fade q 0.002 0.125 0.11
sox -R "$work/blow.wav" "$work/Work.wav" repeat 3

# A good drive: a low falling thump.
tone "$work/Thud.wav" "$mono" synth 0.3 brownnoise synth 0.3 sine mix 110:40 gain -4 lowpass 600 fade q 0.002 0.3 0.26

# A failure: a dry crack with a crackling tail.
tone "$work/Crack.wav" "$mono" synth 0.45 whitenoise synth 0.45 square amod 23 gain -8 highpass 800 fade p 0.001 0.45 0.4

# The win: a rising arpeggio, in stereo (plucked strings are made at 44.1 kHz).
note() {
    sox -R -r 44100 -c 2 -n -r 22050 -b 16 -t wav "$work/$1.wav" synth "$3" pluck "$2" fade q 0.002 "$3" "$4" gain -6
}
note n1 C5 0.13 0.03
note n2 E5 0.13 0.03
note n3 G5 0.13 0.03
note n4 C6 0.5 0.4
sox -R "$work/n1.wav" "$work/n2.wav" "$work/n3.wav" "$work/n4.wav" "$work/Win.wav"

# The music: an eight-bar loop at 96 beats a minute (C, A minor, F, G, twice), a plucked
# arpeggio in eighths over a soft sine bass, 20 s. Every note fades out inside its own slot, so
# the end meets the start without a click.
eighth=0.3125
bass_len=1.25
pluck() {
    sox -R -r 44100 -c 1 -n -r 22050 -b 16 -t wav "$1" synth "$eighth" pluck "$2" fade q 0.003 "$eighth" 0.2 gain -16
}
bass() {
    sox -R -r 22050 -c 1 -b 16 -n -t wav "$1" synth "$bass_len" sine "$2" fade q 0.05 "$bass_len" 0.4 gain -20
}
bar=0
bars=""
for chord in "C4 E4 G4 C5 G4 E4 G4 E4:C2 C3" "A3 C4 E4 A4 E4 C4 E4 C4:A1 A2" \
             "F3 A3 C4 F4 C4 A3 C4 A3:F1 F2" "G3 B3 D4 G4 D4 B3 G4 D4:G1 G2"; do
    notes=${chord%%:*}
    roots=${chord#*:}
    i=0
    arp=""
    for n in $notes; do
        pluck "$work/a$bar-$i.wav" "$n"
        arp="$arp $work/a$bar-$i.wav"
        i=$((i + 1))
    done
    j=0
    low=""
    for r in $roots; do
        bass "$work/b$bar-$j.wav" "$r"
        low="$low $work/b$bar-$j.wav"
        j=$((j + 1))
    done
    # shellcheck disable=SC2086
    sox $arp "$work/arp$bar.wav"
    # shellcheck disable=SC2086
    sox $low "$work/low$bar.wav"
    sox -m "$work/arp$bar.wav" "$work/low$bar.wav" "$work/bar$bar.wav"
    bars="$bars $work/bar$bar.wav"
    bar=$((bar + 1))
done
# shellcheck disable=SC2086
sox $bars $bars "$work/Music.wav" gain -n -6


# The judgements: a bell over the thud, higher for a better drive (Good, Great, Perfect a fifth
# and an octave up), then two semitones more for each Perfect of a streak.
chime() {
    sox -R -r 44100 -c 1 -n -r 22050 -b 16 -t wav "$work/$1.wav" synth 0.35 sine "$2" synth 0.35 sine mix "$3" \
        fade q 0.003 0.35 0.3 gain -9
}
chime Good C5 C6
chime Great G5 G6
chime Perfect C6 C7
chime Streak2 D6 D7
chime Streak3 E6 E7
chime Streak4 F#6 F#7
chime Streak5 G#6 G#7
chime Streak6 A#6 A#7

# The maker's logo jingle: two quick plucks and a ringing chord a fifth apart.
note j1 G4 0.12 0.03
note j2 D5 0.12 0.03
sox -R -r 44100 -c 2 -n -r 22050 -b 16 -t wav "$work/j3.wav" synth 0.7 pluck G5 synth 0.7 pluck mix D5 fade q 0.002 0.7 0.6 gain -8
sox -R "$work/j1.wav" "$work/j2.wav" "$work/j3.wav" "$work/Jingle.wav"

for name in Click ButtonClick Work Thud Crack Win Music Good Great Perfect Streak2 Streak3 Streak4 Streak5 Streak6 Jingle; do
    publish "$name" "$work/$name.wav"
done
