#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ci/sanitizers.sh address|thread
#   address: the whole test suite built with clang under AddressSanitizer and
#            UndefinedBehaviorSanitizer (build-asan/), halting on the first
#            report, leaks included.
#   thread:  the concurrency test under ThreadSanitizer (build-tsan/), built
#            alone.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

case "${1:-}" in
address)
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DQZEFB_SANITIZE=address,undefined
  cmake --build build-asan -j "$jobs"
  # The Python ctypes caller and the separately built C caller load the
  # library into programs built without the sanitizer runtimes, which cannot
  # host it; the plain run covers them.
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" \
      -E '^(entry_ctypes_caller|entry_installed_caller|entry_pkgconfig_caller)$'
  ;;
thread)
  CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DQZEFB_SANITIZE=thread \
    -DQZEFB_BUILD_TOOLS=OFF
  cmake --build build-tsan -j "$jobs" --target reliability_concurrency_test
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/bin/reliability_concurrency_test
  ;;
*)
  echo "usage: $0 address|thread" >&2
  exit 2
  ;;
esac
