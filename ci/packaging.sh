#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ci/packaging.sh: what a distribution takes. A Release build for /usr is
# installed into a staging folder (DESTDIR) and checked: every run path leads
# into the install, the Library's headers compile with the Library alone, no
# library exports a std:: symbol (each exports its interface under its version
# node), the manual pages and completions are there, the installed fbtrns
# runs, and the library loads and unloads in a plugin host. Then cpack -G DEB
# makes a package per component, and lintian must find no error in them.
set -euo pipefail
cd "$(dirname "$0")/.."
. ci/ensure-packages.sh
ensure_packages cmake ninja-build g++ libcli11-dev nlohmann-json3-dev help2man binutils \
  dpkg-dev lintian

build=build-packaging
stage="$PWD/$build/stage"
mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQZEFB_BUILD_TESTS=OFF > "$build/configure.log" || { cat "$build/configure.log"; exit 1; }
cmake --build "$build"
rm -rf "$stage" "$build/library-only"
DESTDIR="$stage" cmake --install "$build" > /dev/null
DESTDIR="$PWD/$build/library-only" cmake --install "$build" --component Library > /dev/null
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=1
}

echo "+ run paths"
while IFS= read -r -d '' file; do
  readelf -h "$file" > /dev/null 2>&1 || continue
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
  IFS=: read -r -a entries <<< "$paths"
  for entry in "${entries[@]}"; do
    case "$entry" in
      '$ORIGIN'*) dir="$(dirname "$file")${entry#\$ORIGIN}" ;;
      *) fail "${file#$stage}: run path $entry is not relative to the file"; continue ;;
    esac
    [ -d "$dir" ] || fail "${file#$stage}: run path $entry leads nowhere"
  done
  echo "  ${file#$stage}: ${paths:-(none)}"
done < <(find "$stage" -type f \( -name '*.so*' -o -perm -u+x \) -print0)
readelf -d "$stage/usr/$libdir/libQZEFbTrns.so.1" | grep -q 'R.*PATH' \
  && fail "libQZEFbTrns has a run path under /usr"

echo "+ the Library's headers with the Library alone"
include="$build/library-only/usr/include"
for header in "$include"/QZEFbTrns/*.h; do
  name=${header#$include/}
  printf '#include "%s"\n' "$name" | g++ -x c++ -std=c++17 -fsyntax-only -Wall -Wextra \
      -Wold-style-cast -Wconversion -Wsign-conversion -pedantic-errors -Werror -I "$include" - \
    || fail "$name does not compile with the Library alone"
done

echo "+ exports"
# The C++ runtime's symbols, as nm -D --defined-only | c++filt shows them.
for library in "$stage/usr/$libdir"/lib*.so.1 "$stage/usr/$libdir"/qzenv/lib*.so.1; do
  nm -D --defined-only "$library" | c++filt | grep 'std::' && fail "${library#$stage} exports std::"
done
libraries=$(printf '%s|' "$stage/usr/$libdir"/lib*.so.1 "$stage/usr/$libdir"/qzenv/lib*.so.1)
cmake -DNM=nm -DREADELF=readelf "-DLIBRARIES=$libraries" -DMAJOR=1 \
  -P tests/entry/ExportedSymbols.cmake || fail "exports"

echo "+ manual pages and completions"
commands=$(LD_LIBRARY_PATH="$stage/usr/$libdir" "$stage/usr/bin/fbtrns" --help \
  | awk '/^Subcommands:/ {on = 1; next} on && /^  [a-z]/ {print $1} on && /^$/ {exit}')
[ -n "$commands" ] || fail "fbtrns --help lists no command"
for page in fbtrns $(printf 'fbtrns-%s ' $commands); do
  [ -s "$stage/usr/share/man/man1/$page.1.gz" ] || fail "no manual page $page.1.gz"
done
for completion in bash-completion/completions/fbtrns zsh/vendor-completions/_fbtrns; do
  [ -s "$stage/usr/share/$completion" ] || fail "no completion share/$completion"
done

echo "+ the installed fbtrns, its library in the system's folder"
LD_LIBRARY_PATH="$stage/usr/$libdir" "$stage/usr/bin/fbtrns" read examples/clean-segment \
  --wiring examples/clean-segment/wiring.csv | grep -qx 'result: 0' || fail "installed fbtrns"

echo "+ dlopen and dlclose of the installed library"
cc -std=c99 -Wall -Wextra -Werror tests/entry/UnloadProbe.c -o "$build/unload_probe" -ldl
LD_LIBRARY_PATH="$stage/usr/$libdir:$stage/usr/$libdir/qzenv" "$build/unload_probe" \
  "$stage/usr/$libdir/libQZEFbTrns.so.1" "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" \
  libQZEFbTrns.so libqzeeda.so libQZCCommon.so libqzecommon.so libqzplatform.so || fail "unload"

echo "+ cpack -G DEB and lintian"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
ls "$build"/*.deb
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs -- "$build"/*.deb || fail "lintian"

[ "$failures" -eq 0 ] && echo "packaging: all checks passed"
exit "$failures"
