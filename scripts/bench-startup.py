#!/usr/bin/env python3
"""Start-up bench: the program (its test build with the probe) against a bare WebKitGTK window
serving the same page files, runs alternated on one Xvfb display (DISPLAY, with the window tests'
environment: scripts/bench.sh runs it so). Reports for each: the CPU time of the process tree from
process start until the frame is mounted with its panel (the steady figure on a loaded machine),
the wall time to the same point (min, median, max), the median peak resident memory of the process
tree, and the ratios of the medians.
With BENCH_STARTUP_STORED set, compares instead the program started on an empty storage with the
program started on a storage holding the 4,000 dossiers of window_probe/dossiers_plant.js.
Usage: bench-startup.py <build folder> [rounds]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1])
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 9
here = os.path.dirname(os.path.abspath(__file__))
probe_dir = os.path.join(here, '..', 'host', 'tests', 'window_probe')

PROGRAMS = {
    'talvera': [os.path.join(build, 'host', 'tests', 'talvera_window_probe')],
    'bare WebKitGTK window': [os.path.join(build, 'host', 'tests', 'bare_window'), os.path.join(build, 'page-dist')],
}


def tree(pid):
    """pid and all its descendants."""
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        try:
            for task in os.listdir(f'/proc/{p}/task'):
                with open(f'/proc/{p}/task/{task}/children') as f:
                    todo.extend(int(c) for c in f.read().split())
        except OSError:
            pass
    return found


TICKS = os.sysconf('SC_CLK_TCK')


def cpu_ms(pids):
    """User and system time of the processes and of their children that ended, in ms."""
    total = 0
    for p in pids:
        try:
            with open(f'/proc/{p}/stat') as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += sum(int(x) for x in fields[11:15])
        except (OSError, IndexError, ValueError):
            pass
    return total * 1000 / TICKS


def rss_kib(pid):
    try:
        with open(f'/proc/{pid}/status') as f:
            for line in f:
                if line.startswith('VmRSS:'):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(command, scripts, template=None):
    with tempfile.TemporaryDirectory() as home:
        if template:
            # Files and folders only: the program's single-instance pipe stays behind.
            shutil.copytree(template, home, dirs_exist_ok=True, ignore=lambda folder, names: [
                n for n in names if not (os.path.isfile(os.path.join(folder, n)) or os.path.isdir(os.path.join(folder, n)))])
        out = os.path.join(home, 'ready')
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, 'data'), TALVERA_TEST_PROBE_OUT=out,
                   TALVERA_TEST_PROBE_SCRIPT=scripts['ready'], TALVERA_TEST_PROBE_START_SCRIPT=scripts['start'])
        started_ms = time.time_ns() / 1e6
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        peak = 0
        # (wall clock in ms, CPU of the tree in ms), sampled every 10 ms: the CPU until ready is
        # the last sample taken before the page marked itself ready.
        samples = []
        deadline = time.monotonic() + 60
        while process.poll() is None and time.monotonic() < deadline:
            pids = tree(process.pid)
            samples.append((time.time_ns() / 1e6, cpu_ms(pids)))
            peak = max(peak, sum(rss_kib(p) for p in pids))
            time.sleep(0.01)
        if process.poll() is None:
            process.kill()
            raise SystemExit(f'{command[0]} did not finish')
        with open(out) as f:
            ready_ms = float(f.read().strip())
        cpu = max((c for t, c in samples if t <= ready_ms), default=0)
        return ready_ms - started_ms, cpu, peak


def plant(work):
    """A home whose storage holds 4,000 dossiers, written by the program itself."""
    home = os.path.join(work, 'planted')
    os.mkdir(home)
    script = os.path.join(work, 'plant.js')
    with open(script, 'w') as f:
        for name in ('page_helpers.js', 'dossiers_plant.js'):
            with open(os.path.join(probe_dir, name)) as part:
                f.write(part.read())
    out = os.path.join(home, 'planted')
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, 'data'), TALVERA_TEST_PROBE_OUT=out,
               TALVERA_TEST_PROBE_SCRIPT=script)
    subprocess.run(PROGRAMS['talvera'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=280,
                   check=True)
    with open(out) as f:
        print(f'planted: {f.read().strip()} dossiers')
    os.remove(out)
    return home


def main():
    with tempfile.TemporaryDirectory() as work:
        templates = {name: None for name in PROGRAMS}
        if os.environ.get('BENCH_STARTUP_STORED'):
            planted = plant(work)
            del PROGRAMS['bare WebKitGTK window']
            PROGRAMS['talvera, 4,000 dossiers'] = PROGRAMS['talvera']
            PROGRAMS['talvera, no dossier'] = PROGRAMS.pop('talvera')
            templates = {'talvera, no dossier': None, 'talvera, 4,000 dossiers': planted}
        scripts = {'start': os.path.join(work, 'start.js'), 'ready': os.path.join(work, 'ready.js')}
        with open(scripts['start'], 'w') as f:
            f.write('''new MutationObserver((_, observer) => {
  if (!document.querySelector('.wsPanel')) return
  window.__pret = performance.timeOrigin + performance.now()
  observer.disconnect()
}).observe(document, { childList: true, subtree: true })
''')
        with open(scripts['ready'], 'w') as f:
            f.write('while (!window.__pret) await new Promise((r) => setTimeout(r, 10))\n'
                    'await new Promise((r) => setTimeout(r, 1000))\nreturn window.__pret\n')
        if 'DISPLAY' not in os.environ:
            raise SystemExit('no DISPLAY: scripts/bench.sh runs this bench on the window tests\' display')
        times = {name: [] for name in PROGRAMS}
        cpus = {name: [] for name in PROGRAMS}
        peaks = {name: [] for name in PROGRAMS}
        names = list(PROGRAMS)
        for i in range(rounds + 1):
            order = names if i % 2 == 0 else names[::-1]
            for name in order:
                t, cpu, peak = run(PROGRAMS[name], scripts, templates[name])
                if i > 0:  # the first round warms the disk cache
                    times[name].append(t)
                    cpus[name].append(cpu)
                    peaks[name].append(peak)
    t_app, t_bare = (statistics.median(times[n]) for n in names)
    c_app, c_bare = (statistics.median(cpus[n]) for n in names)
    m_app, m_bare = (statistics.median(peaks[n]) for n in names)
    if os.environ.get('BENCH_STARTUP_STORED'):
        names = names[::-1]
    for n in names:
        print(f'start to page ready, {n}, over {rounds} alternated runs: CPU time of the process tree median '
              f'{statistics.median(cpus[n]):.0f} ms (min {min(cpus[n]):.0f}, max {max(cpus[n]):.0f}); wall time median '
              f'{statistics.median(times[n]):.0f} ms (min {min(times[n]):.0f}, max {max(times[n]):.0f}); '
              f'peak resident memory median {statistics.median(peaks[n]) / 1024:.1f} MiB')
    if os.environ.get('BENCH_STARTUP_STORED'):
        c_app, c_bare = (statistics.median(cpus[n]) for n in names[::-1])
        t_app, t_bare = (statistics.median(times[n]) for n in names[::-1])
        print(f'start-up ratio 4,000 dossiers / none: CPU time {c_app / c_bare:.3f}, wall time {t_app / t_bare:.3f} '
              f'(goal <= 1.10)')
        return
    print(f'start-up ratio talvera / bare: CPU time {c_app / c_bare:.3f}, wall time {t_app / t_bare:.3f} '
          f'(goal <= 1.10); memory ratio: {m_app / m_bare:.3f} (goal <= 1.10)')


main()
