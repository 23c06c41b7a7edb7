#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own folder and runs each in turn for a while,
# printing the executions each made.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# FUZZ_RUNS=N ends each target after N executions when that comes before the time limit.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(asset_request_fuzz bridge_message_fuzz command_arguments_fuzz manifest_fuzz minisign_fuzz
           sheet_name_fuzz update_reply_fuzz url_template_fuzz version_date_fuzz zip_entry_fuzz)
fi
# The manifest readers get inputs long enough to nest far deeper than the limit, and seeds that
# already do (a release's fields, then a member nested 30000 levels deep).
max_len() {
  case $1 in
    manifest_fuzz | update_reply_fuzz) echo 131072 ;;
    *) echo 4096 ;;
  esac
}
seed() {  # seed <target> <corpus folder>
  case $1 in
    sheet_name_fuzz)
      printf '{"command":"plugin:fiche|nommer","args":{"nom":"fiche-810MIA00123-2026-12-15"}}' > "$2/seed-message"
      printf 'fiche-810MIA00123-2026-12-15' > "$2/seed-name"
      ;;
    manifest_fuzz | update_reply_fuzz)
      local release='"version":"9.9.9","notes":"n","pub_date":"2026-12-01T10:00:00Z","url":"https://u.invalid/s.exe","signature":"c2ln"'
      printf '{%s}' "$release" > "$2/seed-release"
      python3 -c 'import sys; d = 30000; sys.stdout.write("{%s,\"x\":%s%s}" % (sys.argv[1], "[" * d, "]" * d))' \
        "$release" > "$2/seed-deep"
      ;;
  esac
}
build=build-fuzz
instrument="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVERA_FUZZ=ON -DTALVERA_WERROR=OFF \
  -DCMAKE_CXX_FLAGS="$instrument" >/dev/null
cmake --build "$build" -j 2 --target "${targets[@]}"
status=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  seed "$target" "$corpus"
  echo "fuzzing $target for ${seconds}s"
  # A finding is written into the build folder and ends the run with a non-zero status. One job,
  # at the lowest priority: the machine is shared.
  nice -n 19 "$build/host/tests/fuzz/$target" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" \
    -max_len="$(max_len "$target")" \
    -print_final_stats=1 -artifact_prefix="$build/$target-" "$corpus" > "$build/$target.log" 2>&1 || status=1
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY' "$build/$target.log" || true
done
exit $status
