#!/usr/bin/env bash
# Sets everything up, builds the demo textbook into build/bin/Data and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build/bin/quillbrook-content check build/bin/Data
