#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ci/fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang
# under AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz/) and runs
# each for SECONDS (60 by default) over its seeds in fuzz/corpus/<target>/
# and fuzz/regressions/<target>/. New inputs go to build-fuzz/corpus/<target>/,
# never into the repository; an input that finds a fault is kept in
# build-fuzz/artifacts/ and fails the stage. FUZZ_FORK=N runs N processes per
# target (libFuzzer -fork) for long runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(scanner call oracle wiring)
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQZEFB_BUILD_FUZZ=ON \
  -DQZEFB_SANITIZE=address,undefined -DQZEFB_BUILD_TESTS=OFF -DQZEFB_BUILD_TOOLS=OFF
cmake --build "$build" -j "$(nproc)" $(printf -- '--target fuzz_%s ' "${targets[@]}")

# Longest input per target: one host file, a whole set, a wiring file.
declare -A max_len=([scanner]=16384 [call]=65536 [oracle]=65536 [wiring]=4096)
# The oracle comparison reads the inputs of fuzz_call.
declare -A seed_folder=([scanner]=scanner [call]=call [oracle]=call [wiring]=wiring)

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  artifacts="$build/artifacts"
  mkdir -p "$work" "$artifacts"
  seeds=(fuzz/corpus/"${seed_folder[$target]}")
  [ -d fuzz/regressions/"$target" ] && seeds+=(fuzz/regressions/"$target")
  options=(-max_total_time="$seconds" -dict=fuzz/hfs.dict -max_len="${max_len[$target]}"
           -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$artifacts/$target-")
  [ -n "${FUZZ_FORK:-}" ] && options+=(-fork="$FUZZ_FORK" -ignore_crashes=1)
  echo "+ fuzz_$target for $seconds s"
  "$build/bin/fuzz_$target" "${options[@]}" "$work" "${seeds[@]}" 2>&1 |
    grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' | tail -25
  status=${PIPESTATUS[0]}
  if ls "$artifacts/$target-"* >/dev/null 2>&1; then
    echo "fuzz_$target found faults:" >&2
    ls -l "$artifacts/$target-"* >&2
    exit 1
  fi
  [ "$status" -eq 0 ] || { echo "fuzz_$target ended with status $status" >&2; exit 1; }
done
