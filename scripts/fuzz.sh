#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own folder and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVERA_FUZZ=ON -DTALVERA_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$instrument" >/dev/null
cmake --build "$build" -j 2 --target asset_request_fuzz minisign_fuzz
for target in asset_request_fuzz minisign_fuzz; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  "$build/host/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 |
    grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' || true
done
