#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build: cross-builds every library as a DLL, the tests and
# fbtrns.exe with mingw-w64, runs the whole test suite under Wine, then runs
# `fbtrns read`, `fbtrns check` and `fbtrns diff` (against the clean example)
# on every example under Wine and natively and requires the same output and
# exit status.
#
#   ci/windows.sh [NATIVE_BUILD_DIR]     (default: build, as README's test command makes it)
#
# Installs g++-mingw-w64-x86-64, wine (the wine, wineserver and wineboot
# commands) with wine64, googletest's sources and CLI11 (header-only, which
# the cross build takes too) when missing (apt-get, as root). The Windows
# build goes to build-windows with a fresh Wine prefix in it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
native_dir=${1:-build}
windows_dir=build-windows

. ci/ensure-packages.sh
ensure_packages g++-mingw-w64-x86-64 wine wine64 googletest cmake ninja-build nlohmann-json3-dev libcli11-dev

echo "+ cross-build in $windows_dir"
cmake -S . -B "$windows_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
cmake --build "$windows_dir"

# A fresh prefix, and one Wine server for the whole run instead of one per
# program.
export WINEPREFIX="$root/$windows_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineserver -k >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineboot -i >/dev/null 2>&1

echo "+ ctest under Wine"
# Under a heavy load a Wine program now and then fails to start (it ends in
# milliseconds with no output); a test that fails is run once more, so only a
# failure that repeats fails the stage.
ctest --test-dir "$windows_dir" --output-on-failure -j8 --repeat until-pass:2

# Every example with its wiring, in both output forms of read, as check's
# SARIF log and as diff's JSON against the clean example: the journal lines
# carry source names and lines, and the diagnostics places in the host
# files, which are the same on both systems.
native_tool="$native_dir/bin/fbtrns"
[ -x "$native_tool" ] || { echo "no native $native_tool: run the native build first" >&2; exit 1; }
compare_dir="$windows_dir/compare"
mkdir -p "$compare_dir"
status=0
for example in examples/*/; do
  example=${example%/}
  [ -d "$example/Hfs" ] || continue
  args=("$example")
  [ -f "$example/wiring.csv" ] && args+=(--wiring "$example/wiring.csv")
  name=$(basename "$example")
  for form in json human sarif diff; do
    case $form in
      json) extra=(read --json) ;;
      human) extra=(read) ;;
      sarif) extra=(check --format sarif) ;;
      diff) extra=(diff --format json examples/clean-segment) ;;   # what the example changes
    esac
    set +e
    "$native_tool" "${extra[@]}" "${args[@]}" >"$compare_dir/$name.$form.native"
    native_status=$?
    tests/windows/wine-run.sh "$windows_dir/bin/fbtrns.exe" "${extra[@]}" "${args[@]}" \
      | tr -d '\r' >"$compare_dir/$name.$form.wine"
    wine_status=${PIPESTATUS[0]}
    set -e
    # The working folder, which a SARIF log's relative paths stand under, is
    # a drive path under Wine (file:///Z:/...).
    if [ "$form" = sarif ]; then
      sed -i -E 's#("WORKINGDIR": \{"uri":")file:///[^"]*"#\1WORKINGDIR"#' \
        "$compare_dir/$name.$form.native" "$compare_dir/$name.$form.wine"
    fi
    if [ "$native_status" != "$wine_status" ]; then
      echo "FAIL $name ($form): exit status native $native_status, Wine $wine_status" >&2
      status=1
    elif ! diff -u "$compare_dir/$name.$form.native" "$compare_dir/$name.$form.wine"; then
      echo "FAIL $name ($form): output differs" >&2
      status=1
    else
      echo "same $name ($form), exit status $native_status"
    fi
  done
done
exit $status
