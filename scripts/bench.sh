#!/usr/bin/env bash
# Prints the performance figures: page size budgets, the asset request times, the unit-level page
# figures (Node and happy-dom), and what the broker feels in the real window (WebKitGTK under Xvfb,
# in the program's own rendering mode): key to changed pixels, bytes per save, the grow animation's
# frames, start-up and memory, and start-up with 4,000 stored dossiers against none.
# BENCH_WINDOW_ROUNDS (default 2) alternated runs per store size in the window bench,
# BENCH_STARTUP_ROUNDS (default 20) alternated start-up rounds.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
dist=$build/page-dist

# The script loaded at start against its budget; the chunks loaded on demand (the relevé reader and
# its PDF library among them) apart, as they cost nothing at start.
node scripts/check-start-script.mjs "$dist" 80000 || true
chunks_br=0
for f in "$dist"/_kesto/*.js "$dist"/_kesto/*.mjs; do
  [[ -e $f ]] || continue
  chunks_br=$((chunks_br + $(brotli -c -q 11 "$f" | wc -c)))
done
printf 'every script chunk, loaded at start or on demand: %d bytes Brotli\n' "$chunks_br"
css_raw=$(cat "$dist"/_kesto/*.css | wc -c)
printf 'style sheet: %d bytes raw (budget 61440)\n' "$css_raw"

cmake --build "$build" --target asset_bench >/dev/null
"$build"/host/tests/asset_bench --benchmark_format=console 2>/dev/null | grep -E 'median|Benchmark'

# Vitest prints hz and percentiles; the median comes from its JSON report.
report=$(mktemp)
(cd page && npx vitest bench --run domain/recompute.bench.ts case/panel.bench.ts timeline/frise.bench.ts --outputJson "$report" >/dev/null 2>&1)
node -e '
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"))
  for (const file of report.files) for (const group of file.groups) for (const b of group.benchmarks) {
    const budget = b.name.includes("save") ? "10 ms" : "1 ms"
    console.log(`unit-level (Node + happy-dom), ${b.name}: median ${b.median.toFixed(3)} ms, p75 ${b.p75.toFixed(3)} ms (budget: median < ${budget})`)
  }
' "$report"
rm -f "$report"

# The draw of three timeline strips in Chromium (model and paint, after the grow animation).
serve=$(realpath "$build/host/talvera-serve")
(cd page && TALVERA_BENCH=1 TALVERA_SERVE="$serve" npx playwright test -c e2e/playwright.config.ts e2e/frise.e2e.ts \
  -g 'bench' 2>&1) | grep -E '^timeline draw'

# Key to changed pixels, bytes per save and the grow animation in the real window, in the rendering
# mode the program chooses for a broker (BENCH_WINDOW_RENDERING=composited: WebKit's compositing on,
# as on a desktop with a GPU).
cmake --build "$build" --target key_to_pixels talvera_backup_window >/dev/null
(TALVERA_TEST_RENDERING=${BENCH_WINDOW_RENDERING:-program} && source host/tests/window/window_env.sh \
  && python3 scripts/bench-window.py "$build" "${BENCH_WINDOW_ROUNDS:-2}")

# The host in the real window: start-up and memory against a bare web view, the stripped
# executable, and how many dossiers the window's storage holds.
cmake --build "$build" --target talvera_window_probe bare_window >/dev/null
# The window bench runs on the display and in the home the window tests use.
(source host/tests/window/window_env.sh && python3 scripts/bench-startup.py "$build" "${BENCH_STARTUP_ROUNDS:-20}")
# The same start over an empty storage and over one holding 4,000 dossiers.
(source host/tests/window/window_env.sh && BENCH_STARTUP_STORED=1 python3 scripts/bench-startup.py "$build" "${BENCH_STARTUP_ROUNDS:-20}")
stripped=$(mktemp)
strip -o "$stripped" "$build/host/talvera"
printf 'stripped executable: %d bytes (budget 3145728)\n' "$(stat -c %s "$stripped")"
rm -f "$stripped"
bash scripts/bench-storage.sh "$build"
bash scripts/bench-dossiers.sh "$build"
