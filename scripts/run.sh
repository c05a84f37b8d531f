#!/usr/bin/env bash
# Sets everything up, builds the demo textbook into build/bin/Data (beside the
# program), checks it and starts Quillbrook on it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what runs here; the test command builds the rest.
./scripts/setup.sh quillbrook quillbrook-content
build/bin/quillbrook-content build demo build/bin/Data
if ! build/bin/quillbrook-content check build/bin/Data > build/check.json; then
  cat build/check.json
  echo "the demo content has problems (see above)" >&2
  exit 1
fi
if [ -x build/bin/quillbrook ]; then
  # Without a display (a server, a container) the program runs on a virtual one.
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x900x24" build/bin/quillbrook
  fi
  exec build/bin/quillbrook
fi
