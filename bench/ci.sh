#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# CI stage for the benchmarks: build them and run each once at scale 1, to show
# that they work. Benchmarks are not tests: no figure is checked here.
set -euo pipefail
cd "$(dirname "$0")/.."

. ci/ensure-packages.sh
ensure_packages cmake ninja-build g++ pkg-config libbenchmark-dev libinih-dev nlohmann-json3-dev \
  libcli11-dev

# fbtrns too: hfs_bench's table of whole processes runs it.
build=${QZEFB_BENCH_BUILD:-build-bench-ci}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZEFB_BUILD_BENCH=ON \
  -DQZEFB_BUILD_TESTS=OFF
cmake --build "$build" --target hfs_bench hfs_threads hfsgen crafted_bench hfs_cold

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bin/hfsgen" --scale 1 --interleaved --params-first --repeated-views --faults "$folder"
"$build/bin/hfs_bench" --once
"$build/bin/hfs_threads" --once
"$build/bin/crafted_bench" --once
"$build/bin/hfs_cold" --once
