import { createTimer, type Timer } from '../ui/timer'

// The pending save timers of the open workspaces, one per workspace id, and
// the count of changes recorded per workspace, so that a save finishing after
// a newer change does not mark that change as saved.
export class SaveTimers {
  private readonly timers = new Map<string, Timer>()
  private readonly revisions = new Map<string, number>()

  planifier(id: string, delai: number, action: () => void): void {
    let timer = this.timers.get(id)
    if (!timer) this.timers.set(id, (timer = createTimer()))
    timer.start(delai, action)
  }

  annuler(id: string): void {
    this.timers.get(id)?.cancel()
  }

  annulerTout(): void {
    for (const timer of this.timers.values()) timer.cancel()
  }

  noterChangement(id: string): void {
    this.revisions.set(id, (this.revisions.get(id) ?? 0) + 1)
  }

  revision(id: string): number | undefined {
    return this.revisions.get(id)
  }

  oublier(id: string): void {
    this.annuler(id)
    this.timers.delete(id)
    this.revisions.delete(id)
  }
}
