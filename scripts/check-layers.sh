#!/usr/bin/env bash
# Fails when a folder includes a header of a layer above it. Layers, lowest
# first: common, content, sound -> session -> the windows' folders -> shell -> app.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
  case "$1" in
    common | content | sound) echo 0 ;;
    session) echo 1 ;;
    recorder | movies | dictation | reading | wordtools | practice | keyboard) echo 2 ;;
    shell) echo 3 ;;
    *) echo 9 ;;
  esac
}

status=0
while IFS= read -r line; do
  file=${line%%:*}
  header=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"${line#*:}")
  folder=$(cut -d/ -f2 <<<"$file")
  if (($(rank "$header") > $(rank "$folder"))); then
    echo "layer check: $file includes a header of src/$header" >&2
    status=1
  fi
done < <(grep -rHE '^#include "[a-z]+/' src --include='*.h' --include='*.cpp')
exit $status
