"""Driver of measure-power-loss.sh: starts the program, types through the live probe, kills the
process tree with SIGKILL at a random moment, restarts and compares what is stored with what was
shown as saved. Prints one line per kill and the distribution at the end.

An edit counts as shown saved from the moment the panel's label reads "Sauvegardé" (referenced
case) or "Sauvegardé localement" (new case) while the tab's dot says the same state, with that
edit the last one typed. Times are the machine's wall clock, read by the page and by this driver.
"""
import json
import os
import random
import signal
import statistics
import subprocess
import sys
import time

program, probe, kills, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
REF = "COUPURE1"
DOSSIER_KEY = "talvera_portable_contrat_v2:" + REF


def ask(expression, timeout=10.0):
    """The JSON value of an expression evaluated in the page, or None."""
    response = os.path.join(probe, "response.txt")
    if os.path.exists(response):
        os.remove(response)
    partial = os.path.join(probe, "request.part")
    with open(partial, "w") as f:
        f.write("JSON.stringify((() => { try { return (%s) } catch (e) { return null } })())" % expression)
    os.rename(partial, os.path.join(probe, "request.js"))
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(response):
            with open(response) as f:
                text = f.read()
            try:
                return json.loads(text) if text and not text.startswith("!") else None
            except ValueError:
                return None
        time.sleep(0.01)
    return None


def wait_for(expression, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        if ask(expression, 2.0) is True:
            return True
        time.sleep(0.05)
    return False


def start():
    for name in ("request.js", "response.txt"):
        path = os.path.join(probe, name)
        if os.path.exists(path):
            os.remove(path)
    out = open(os.path.join(work, "program.out"), "a")
    return subprocess.Popen([program], stdout=out, stderr=out, start_new_session=True)


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def kill_tree(process):
    """SIGKILL to every process of the tree at once (the web and network processes included)."""
    tree = descendants(process.pid)
    for pid in tree:
        try:
            os.kill(pid, signal.SIGSTOP)
        except ProcessLookupError:
            pass
    for pid in tree:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()
    return len(tree)


SETUP = """(() => {
  window.__pret = false
  const pause = (ms) => new Promise((r) => setTimeout(r, ms))
  const saisir = (el, texte) => { el.value = texte; el.dispatchEvent(new Event('input')); el.dispatchEvent(new Event('blur')) }
  const attendre = async (sel) => { for (let i = 0; i < 200; i++) { const e = document.querySelector(sel); if (e) return e; await pause(50) } throw new Error(sel) }
  ;(async () => {
    saisir(await attendre('.wsRefInput'), '%s')
    await pause(500)
    saisir(await attendre('.wsDateInput'), '01/03/2025')
    await attendre('.commentInput')
    document.querySelector('.wsAddBtn').click()
    await pause(500)
    saisir(await attendre('.wsDateInput'), '01/03/2025')
    await attendre('.commentInput')
    await pause(500)
    window.__pret = true
  })()
  return true
})()""" % REF

# Types tokens " <k>" into the comment of the chosen tab, in bursts of 1 to 6 keystrokes 60 to 120 ms
# apart with pauses of 0.3 to 2 s, and records each edit shown saved.
TYPE = """(() => {
  const mode = '%s'
  let k = %d
  const m = { montres: [], tape: null, tapeA: 0, montre: null }
  window.__m = m
  const ongletVoulu = [...document.querySelectorAll('.wsTab')].find((o) =>
    (o.querySelector('.wsTabRef')?.textContent.trim() === 'COUPURE1') === (mode === 'ref'))
  ongletVoulu.click()
  const libelle = mode === 'ref' ? 'Sauvegardé' : 'Sauvegardé localement'
  const etat = mode === 'ref' ? 'wsDot-saved' : 'wsDot-local'
  setInterval(() => {
    const l = document.querySelector('.wsSaveLabel')?.textContent.trim()
    const point = document.querySelector('.wsTab.active .wsDot')
    if (m.tape !== null && m.tape !== m.montre && l === libelle && point?.classList.contains(etat)) {
      m.montre = m.tape
      m.montres.push([m.tape, Date.now(), m.tapeA])
    }
  }, 5)
  const hasard = (a, b) => a + Math.random() * (b - a)
  let rafale = 0
  const frappe = () => {
    const el = document.querySelector('.commentInput')
    if (el) {
      k += 1
      el.value += ' ' + k
      el.dispatchEvent(new Event('input'))
      m.tape = k
      m.tapeA = Date.now()
    }
    if (rafale <= 0) rafale = Math.floor(hasard(1, 7))
    rafale -= 1
    setTimeout(frappe, rafale > 0 ? hasard(60, 120) : hasard(300, 2000))
  }
  setTimeout(frappe, 400)
  return true
})()"""

STORED = {
    "ref": "JSON.parse(localStorage.getItem('%s'))?.data?.commentaire ?? ''" % DOSSIER_KEY,
    "nouveau": "JSON.parse(localStorage.getItem('solvik_ws_local')).workspaces.find((w) => w.ref === '')?.localData?.commentaire ?? ''",
}


def last_token(text):
    numbers = [int(t) for t in (text or "").split() if t.isdigit()]
    return numbers[-1] if numbers else 0


def main():
    rng = random.Random(int(os.environ.get("SEED", "19")))
    process = start()
    if not wait_for("!!document.querySelector('.wsDateInput')"):
        sys.exit("the page did not answer")
    ask(SETUP)
    if not wait_for("window.__pret === true"):
        sys.exit("setup failed")
    results = []
    for run in range(kills):
        mode = "ref" if run % 2 == 0 else "nouveau"
        ask(TYPE % (mode, (run + 1) * 1000))
        shown = []
        typed = 0
        kill_at = time.time() + rng.uniform(1.5, 7.0)
        while time.time() < kill_at:
            new = ask("[window.__m.tape, window.__m.montres.slice(%d)]" % len(shown), 1.0)
            if new:
                typed = new[0] or typed
                shown.extend(new[1])
            time.sleep(0.02)
        killed_ms = time.time() * 1000
        processes = kill_tree(process)
        process = start()
        if not wait_for("!!document.querySelector('.commentInput')"):
            sys.exit("no page after restart %d" % run)
        stored = ask(STORED[mode])
        kept = last_token(stored)
        lost = [(k, killed_ms - t) for k, t, _ in shown if k > kept]
        oldest_lost = max((age for _, age in lost), default=None)
        last_shown_age = killed_ms - shown[-1][1] if shown else None
        unsaved = max(0, typed - kept)
        results.append((mode, oldest_lost, last_shown_age, len(shown), len(lost), unsaved))
        print("kill %2d %-7s procs %d  shown %2d  lost %2d (typed, not yet shown saved, up to the last poll)  "
              "lost-after-shown %d  oldest lost %s ms  last shown %s ms before the kill"
              % (run + 1, mode, processes, len(shown), unsaved, len(lost),
                 "-" if oldest_lost is None else "%.0f" % oldest_lost,
                 "-" if last_shown_age is None else "%.0f" % last_shown_age), flush=True)
        time.sleep(0.3)
    kill_tree(process)
    for mode in ("ref", "nouveau"):
        rows = [r for r in results if r[0] == mode]
        ages = [r[1] for r in rows if r[1] is not None]
        print("%s: %d kills, %d lost an edit shown saved, %d lost edits not yet shown saved"
              % (mode, len(rows), len(ages), sum(1 for r in rows if r[5] > 0)))
        if ages:
            print("  age of the oldest lost edit at the kill: median %.0f ms, min %.0f, max %.0f"
                  % (statistics.median(ages), min(ages), max(ages)))
        kept_ages = [r[2] for r in rows if r[2] is not None and r[1] is None]
        if kept_ages:
            print("  kills that lost nothing shown: last edit shown %.0f ms before (median), min %.0f, max %.0f"
                  % (statistics.median(kept_ages), min(kept_ages), max(kept_ages)))
    over = [r for r in results if r[1] is not None and r[1] > 1000]
    print("edits lost more than 1 s after shown saved: %d of %d kills" % (len(over), len(results)))


main()
