#!/usr/bin/env bash
# Makes the small video clips the tests play, into the folder given (run by the build).
set -euo pipefail
out="$1"
mkdir -p "$out"
quiet=(-hide_banner -loglevel error -y)
# One second, ten red pictures of 32x16, with a tone the player must not play.
ffmpeg "${quiet[@]}" -f lavfi -i "color=c=red:s=32x16:r=10:d=1" -f lavfi -i "sine=frequency=440:duration=1" \
  -c:v mpeg4 -pix_fmt yuv420p -c:a aac -shortest "$out/red_10.mp4"
# Top half green, bottom half blue: shows which way up the rows land.
ffmpeg "${quiet[@]}" -f lavfi -i "color=c=blue:s=16x16:r=10:d=0.5" \
  -vf "drawbox=x=0:y=0:w=16:h=8:color=lime:t=fill" -c:v mpeg4 -pix_fmt yuv420p "$out/green_over_blue.mp4"
# A file named like a video that is not one.
printf 'this is not a video\n' > "$out/not_a_video.mp4"
