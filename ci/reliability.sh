#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stages beside the plain test run: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the concurrency test under ThreadSanitizer,
# valgrind memcheck over the plain build's test programs, and 60 seconds of
# each fuzz target. Run from .ci/run after the native test command, which
# leaves its build in build/. About 15 minutes on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."

# The sanitizer and fuzzer runtimes come with libclang-rt-14-dev, which
# clang only recommends.
. ci/ensure-packages.sh
ensure_packages valgrind libclang-rt-14-dev

stage() { echo "+ $*"; local start=$SECONDS; "$@"; echo "= $1 took $((SECONDS - start)) s"; }

stage ci/sanitizers.sh address
stage ci/sanitizers.sh thread
stage ci/valgrind.sh build
stage ci/fuzz.sh 60
