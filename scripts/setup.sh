#!/usr/bin/env bash
# Installs what Quillbrook needs (only what is missing) and builds it into build/:
# the targets given as arguments, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ clang cmake ninja-build pkg-config
  qt6-base-dev qt6-declarative-dev qt6-svg-dev
  qml6-module-qtquick qml6-module-qtqml-workerscript qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window
  libpugixml-dev zlib1g-dev libsndfile1-dev libsdl2-dev libsamplerate0-dev libfontconfig-dev
  libgtest-dev libbenchmark-dev libclang-rt-14-dev
  espeak-ng lame sox xvfb xauth fonts-noto-cjk fonts-noto-color-emoji imagemagick
  desktop-file-utils appstream dpkg-dev file clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=()
  [ "$(id -u)" -eq 0 ] || SUDO=(sudo)
  "${SUDO[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y "${missing[@]}"
fi

[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if (($#)); then
  cmake --build build --target "$@"
else
  cmake --build build
fi
