#!/usr/bin/env bash
# Builds the Debian package build/quillbrook_<version>_<arch>.deb: the program,
# the content tool and the demo textbook. With --install it also installs it
# with apt (which pulls in what it depends on).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh quillbrook quillbrook-content
cmake --build build --target demo_content
if ! build/bin/quillbrook-content check build/demo-content/Data > build/demo-check.json; then
  cat build/demo-check.json
  echo "the demo content has problems (see above)" >&2
  exit 1
fi
rm -f build/quillbrook_*.deb
(cd build && cpack -G DEB)
deb=$(ls "$PWD"/build/quillbrook_*.deb)
echo "built $deb"
if [ "${1:-}" = --install ]; then
  SUDO=()
  [ "$(id -u)" -eq 0 ] || SUDO=(sudo)
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y "$deb"
fi
