#!/usr/bin/env bash
# Writes a cross-promotion catalogue folder with three generated promotional videos into DIR,
# to serve on the loopback interface for trying the promotion out:
#   tools/crosspromo/make_demo_catalogue.sh /tmp/promo
#   python3 -m http.server 8765 --bind 127.0.0.1 --directory /tmp/promo &
#   scripts/play --crosspromo-url http://127.0.0.1:8765/
set -euo pipefail
out="$1"
mkdir -p "$out"
quiet=(-hide_banner -loglevel error -y)
cat > "$out/applist_android_video.txt" <<'CATALOGUE'
Apps
{
    APP "vintrel" "com.dorvane.vintrel" 1
    APP "Skyhop" "com.dorvane.skyhop" 2
    APP "Tidepool" "com.dorvane.tidepool" 1
    APP "Brickfall" "com.dorvane.brickfall" 3
}
CATALOGUE
ffmpeg "${quiet[@]}" -f lavfi -i "testsrc=s=320x240:r=25:d=3" -c:v mpeg4 -q:v 4 -pix_fmt yuv420p "$out/Skyhop.mp4"
ffmpeg "${quiet[@]}" -f lavfi -i "mandelbrot=s=320x240:r=25" -t 3 -c:v mpeg4 -q:v 4 -pix_fmt yuv420p "$out/Tidepool.mp4"
ffmpeg "${quiet[@]}" -f lavfi -i "life=s=320x240:r=25:mold=10:ratio=0.1:death_color=#C83232:life_color=#00ff00" -t 3 \
  -c:v mpeg4 -q:v 4 -pix_fmt yuv420p "$out/Brickfall.mp4"
