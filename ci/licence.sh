#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ci/licence.sh: every source, header, CMake file and script that git tracks
# names its licence in its first lines (after a shebang line), so that no new
# file can miss it.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=0
while IFS= read -r -d '' file; do
  case "$file" in
    *.c|*.cpp|*.h|*.inc|*.js|*.py|*.sh|*.cmake|*.in|*.map|CMakeLists.txt|*/CMakeLists.txt) ;;
    *) head -c 2 "$file" | grep -q '^#!' || continue ;;
  esac
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || {
    echo "$file: no SPDX-License-Identifier: MIT line at its top" >&2
    missing=1
  }
done < <(git ls-files -z)
exit "$missing"
