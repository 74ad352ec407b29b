#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, quietly and in a prefix of its own: the
# one named by WINEPREFIX, else "wineprefix" in the build folder, taken as the
# parent of the program's bin folder.
set -euo pipefail
program=$1
shift
if [ -z "${WINEPREFIX:-}" ]; then
  bin_dir=$(cd "$(dirname "$program")" && pwd)
  export WINEPREFIX="$(dirname "$bin_dir")/wineprefix"
fi
export WINEDEBUG=${WINEDEBUG:--all}
# No desktop integration and no Mono or Gecko prompts in a fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
wine=$(command -v wine64 || command -v wine)
exec "$wine" "$program" "$@"
