#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ci/valgrind.sh BUILD_DIR: every test program of a plain build under valgrind
# memcheck, in parallel; any error or leak (definite, indirect, possible)
# fails the stage. Left out: the 200 MiB set (the sanitizer stage runs it)
# and, of the oracle comparisons, the generated sets of the larger shapes,
# which take minutes each under valgrind; their code paths run in the shapes
# kept. Also the CMake target "valgrind".
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
bin="$build/bin"
[ -d "$bin" ] || { echo "no test programs in $bin" >&2; exit 2; }
logs="$build/valgrind"
mkdir -p "$logs"

# Test program, then its gtest filter ("" for all cases). The observer's
# longjmp case ends its death test's child with _Exit while the call's blocks
# are lost to the jump, as documented; valgrind counts that loss as a leak.
declare -A filters=(
  [observer_test]='-CallbackExitTest.AfterALongjmpOutOfACallbackTheThreadCallsOn'
  [perf_test]='-Shapes/GeneratedSetTest.*Scale*:Shapes/GeneratedSetTest.*Interleaved:Shapes/GeneratedSetTest.*ParamsFirst:Shapes/GeneratedSetTest.*RepeatedViews:Shapes/GeneratedSetTest.*/Faults'
)
skip=" reliability_large_test "

run_one() {
  local program=$1 filter=$2 log=$3
  local args=()
  [ -n "$filter" ] && args+=("--gtest_filter=$filter")
  if valgrind -q --error-exitcode=99 --leak-check=full \
       --show-leak-kinds=definite,indirect,possible \
       --errors-for-leak-kinds=definite,indirect,possible \
       "$program" "${args[@]}" >"$log" 2>&1; then
    echo "ok    $(basename "$program")"
  else
    echo "FAIL  $(basename "$program") (status $?, log $log)"
    tail -40 "$log"
    return 1
  fi
}
export -f run_one

status=0
pids=()
for program in "$bin"/*_test; do
  name=$(basename "$program")
  [[ "$skip" == *" $name "* ]] && continue
  run_one "$program" "${filters[$name]:-}" "$logs/$name.log" &
  pids+=($!)
  # Keep at most nproc programs under valgrind at once.
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do sleep 0.2; done
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
