#!/usr/bin/env bash
# Refreshes docs/screenshots/: builds the tour (and the demo textbook into
# build/bin/Data when it is not there yet), then photographs every window
# headless. QB_DEMO_CACHE names a speech cache to share between builds.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quillbrook-tour quillbrook-content
if [ ! -f build/bin/Data/systxt/SetPQ.ini ]; then
  build/bin/quillbrook-content build demo build/bin/Data ${QB_DEMO_CACHE:+--cache "$QB_DEMO_CACHE"}
fi
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
QT_QPA_PLATFORM=offscreen QB_AUDIO_DEVICE=null build/bin/quillbrook-tour --data build/bin/Data --out "$shots"
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
cp "$shots"/*.png docs/screenshots/
echo "docs/screenshots: $(ls docs/screenshots/*.png | wc -l) pictures"
