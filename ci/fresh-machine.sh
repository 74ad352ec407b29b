#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ci/fresh-machine.sh: README's run command in a fresh clone, as a newcomer
# runs it. Under CI (CI=true) CLI11 and nlohmann/json are removed first, as on
# a fresh machine of the image, so the command must install them itself; they
# are put back whatever happens. The output must hold, in order, the lines
# that README shows of that command (its "..." lines stand for the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
. ci/ensure-packages.sh

run_command=$(sed -n '/<!-- run-command -->/{n;n;p;}' README.md)
[ -n "$run_command" ] || { echo "no run command in README.md" >&2; exit 1; }
shown=$(sed -n 's/^\$ //p' README.md | grep -m1 -F -x "${run_command##* && }") || {
  echo "README shows no output of: ${run_command##* && }" >&2
  exit 1
}

work=$(mktemp -d)
fresh_packages=(libcli11-dev nlohmann-json3-dev)
put_back() {
  ensure_packages "${fresh_packages[@]}"
  rm -rf "$work"
}
trap put_back EXIT
git clone -q --no-hardlinks . "$work/clone"
if [ "${CI:-}" = true ]; then
  echo "+ apt-get remove ${fresh_packages[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q "${fresh_packages[@]}"
fi

echo "+ $run_command"
(cd "$work/clone" && bash -c "$run_command") | tee "$work/output"

# README's block of that command: from its "$ " line to the closing fence.
awk -v shown="\$ $shown" '$0 == shown {on = 1; next} on && /^```/ {exit}
                         on && $0 != "" && $0 != "..." {print}' README.md > "$work/expected"
[ -s "$work/expected" ] || { echo "README shows no output lines of the run command" >&2; exit 1; }
awk 'BEGIN {n = 0; i = 0} NR == FNR {line[n++] = $0; next} i < n && $0 == line[i] {i++}
     END {if (i < n) {print "the run command did not print: " line[i] > "/dev/stderr"; exit 1}}' \
  "$work/expected" "$work/output"
echo "the run command printed the $(wc -l < "$work/expected") lines README shows"
