#!/usr/bin/env python3
"""Window bench: what the broker feels in the real window (WebKitGTK under Xvfb), a case of 20
periods and 20 claims, at 0, 1,000 and 4,000 other stored dossiers. Each run starts the test build
with the live probe on a fresh profile and drives it with real keys (host/tests/bench/key_to_pixels);
runs of the three store sizes alternate over the rounds and their samples are pooled. Prints per
store size: key to first changed pixels for each key of KEYS (period cell, leaving and moving
between cells, validation field, dossiers search), the characters the page writes to the storage per save and the bytes the
processes wrote to disk per save, the grow animation's frame gaps; then the budgets.
Runs on the window tests' display and home (scripts/bench.sh sources window_env.sh first).
BENCH_WINDOW_BEFORE, when set, names the talvera_backup_window of an earlier build: its runs
alternate with this build's, so that figures before and after a change come from one bench run.
Usage: bench-window.py <build folder> [rounds] [keystroke rounds per run]"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 2
key_rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 12
# BENCH_WINDOW_STORES (say "0,4000") narrows the store sizes; the budgets need 0, 1,000 and 4,000.
STORES = [int(n) for n in os.environ.get('BENCH_WINDOW_STORES', '0,1000,4000').split(',')]
BENCH = os.path.join(build, 'host', 'tests', 'key_to_pixels')
PROGRAMS = {'this build': os.path.join(build, 'host', 'tests', 'talvera_backup_window')}
if os.environ.get('BENCH_WINDOW_BEFORE'):
    PROGRAMS = {'before': os.path.abspath(os.environ['BENCH_WINDOW_BEFORE']), **PROGRAMS}
# The keys timed by key_to_pixels: its report's field, the row's label, the budget's label and
# the budget in ms.
KEYS = (
    ('key_period_ms', 'keystroke in a period cell', 'period keystroke', 16.7),
    ('leave_cell_ms', 'leaving a period cell (Tab)', 'leaving a cell', 33.0),
    ('move_cell_ms', 'moving between period cells, nothing changed (Shift+Tab)', 'moving between cells', 16.7),
    ('key_validation_ms', 'keystroke in a validation field, empty <-> one character',
     'validation keystroke, empty <-> one character', 16.7),
    ('key_validation_value_ms', 'keystroke in a validation field, within a value',
     'validation keystroke, within a value', 16.7),
    ('key_search_ms', 'keystroke in the dossiers search ("ab1" typed, then erased)', 'dossiers search keystroke', 16.7),
    ('leave_reference_ms', 'leaving the reference field of a new dossier (Tab), to the pixels after its columns',
     'leaving a new reference', 50.0),
    ('leave_reference_script_ms', 'leaving the reference field of a new dossier (Tab), in the page until its columns',
     'leaving a new reference, page', 50.0),
    ('leave_first_reference_ms', 'the same for the first dossier after the start, to the pixels',
     'leaving the first reference', 50.0),
    ('leave_first_reference_script_ms', 'the same for the first dossier after the start, in the page',
     'leaving the first reference, page', 50.0),
)


def quiet_caret():
    """The caret does not blink: the display stays still between keys."""
    folder = os.path.join(os.environ['XDG_CONFIG_HOME'], 'gtk-3.0')
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'settings.ini'), 'w') as f:
        f.write('[Settings]\ngtk-cursor-blink = false\n')


def run(program, stored):
    with tempfile.TemporaryDirectory() as work:
        probe = os.path.join(work, 'probe')
        os.mkdir(probe)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, 'data'), TALVERA_PROBE_DIR=probe)
        out = subprocess.run([BENCH, program, probe, os.path.join(work, 'talvera.out'), str(stored), str(key_rounds)],
                             env=env, capture_output=True, text=True, timeout=600)
        if out.returncode != 0:
            raise SystemExit(f'key_to_pixels failed at {stored} dossiers ({program}): {out.stderr.strip()}')
        return json.loads(out.stdout.strip().splitlines()[-1])


def spread(samples):
    return (f'median {statistics.median(samples):.1f} ms (min {min(samples):.1f}, max {max(samples):.1f}, '
            f'n {len(samples)})')


def p95(samples):
    ordered = sorted(samples)
    return ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]


def new_pool():
    return {**{k: [] for k, *_ in KEYS}, 'frame_gaps_ms': [], 'chars': 0, 'saves': 0, 'disk': 0, 'planted': set()}


def report(name, pooled):
    medians = {}
    print(f'  {name}:')
    for n in STORES:
        p = pooled[n]
        print(f'    {n} stored dossiers (planted: {", ".join(map(str, sorted(p["planted"])))})')
        for k, label, _, _ in KEYS:
            if not p[k]:
                # A build older than this row does not measure it.
                medians[(n, k)] = float('nan')
                continue
            medians[(n, k)] = statistics.median(p[k])
            print(f'      {label} -> changed pixels: {spread(p[k])}')
        saves = max(1, p['saves'])
        print(f'      written by the page per save: {p["chars"] / saves:.0f} characters '
              f'({2 * p["chars"] / saves / 1024:.1f} KB as UTF-16), over {p["saves"]} saves; '
              f'disk writes of the processes: {p["disk"] / saves / 1024:.1f} KB per save')
        gaps = p['frame_gaps_ms']
        if gaps:
            print(f'      grow animation frame gaps: p95 {p95(gaps):.1f} ms, median {statistics.median(gaps):.1f} ms, '
                  f'max {max(gaps):.1f} ms over {len(gaps)} gaps')
        medians[(n, 'p95')] = p95(gaps) if gaps else float('nan')
        medians[(n, 'kb')] = 2 * p['chars'] / saves / 1024
    if not all(n in STORES for n in (0, 1000, 4000)):
        return
    print(f'    budgets ({name}):')
    for k, _, label, budget in KEYS:
        ratio = medians[(4000, k)] / medians[(0, k)]
        print(f'      {label}: {medians[(0, k)]:.1f} / {medians[(1000, k)]:.1f} / {medians[(4000, k)]:.1f} ms at '
              f'0 / 1,000 / 4,000 (budget <= {budget} ms); 4,000 / 0 = {ratio:.2f} (budget <= 1.20)')
    print(f'      written per save at 4,000: {medians[(4000, "kb")]:.1f} KB (budget <= 64 KB); '
          f'grow animation p95 frame gap at 0: {medians[(0, "p95")]:.1f} ms (budget <= 20 ms)')


def main():
    if 'DISPLAY' not in os.environ:
        raise SystemExit('no DISPLAY: scripts/bench.sh runs this bench on the window tests\' display')
    quiet_caret()
    pooled = {name: {n: new_pool() for n in STORES} for name in PROGRAMS}
    names = list(PROGRAMS)
    for i in range(rounds):
        for stored in (STORES if i % 2 == 0 else STORES[::-1]):
            for name in (names if (i + STORES.index(stored)) % 2 == 0 else names[::-1]):
                r = run(PROGRAMS[name], stored)
                p = pooled[name][stored]
                for k in [k for k, *_ in KEYS] + ['frame_gaps_ms']:
                    p[k].extend(r.get(k) or [])
                written = r['written'] or {'caracteres': 0, 'dossiers': 0}
                p['chars'] += written['caracteres']
                p['saves'] += written['dossiers']
                p['disk'] += r['disk_bytes']
                p['planted'].add(r['dossiers'])
    mode = {'1': 'compositing off', '0': 'compositing on'}.get(os.environ.get('WEBKIT_DISABLE_COMPOSITING_MODE'),
                                                                 "the program's choice")
    print(f'window bench, WebKitGTK under Xvfb, rendering: {mode}; 20 periods and 20 claims; '
          f'{rounds} alternated runs per store size of {key_rounds} rounds of keys, XTest keys to XDamage reports')
    for name in names:
        report(name, pooled[name])


main()
