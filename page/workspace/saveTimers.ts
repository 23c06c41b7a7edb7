// The pending save timers of the open workspaces, one per workspace id, and
// the count of changes recorded per workspace, so that a save finishing after
// a newer change does not mark that change as saved.
export class SaveTimers {
  private readonly minuteries = new Map<string, ReturnType<typeof setTimeout>>()
  private readonly revisions = new Map<string, number>()

  planifier(id: string, delai: number, action: () => void): void {
    this.annuler(id)
    this.minuteries.set(
      id,
      setTimeout(() => {
        this.minuteries.delete(id)
        action()
      }, delai),
    )
  }

  annuler(id: string): void {
    const minuterie = this.minuteries.get(id)
    if (minuterie !== undefined) clearTimeout(minuterie)
    this.minuteries.delete(id)
  }

  annulerTout(): void {
    for (const id of [...this.minuteries.keys()]) this.annuler(id)
  }

  noterChangement(id: string): void {
    this.revisions.set(id, (this.revisions.get(id) ?? 0) + 1)
  }

  revision(id: string): number | undefined {
    return this.revisions.get(id)
  }

  oublier(id: string): void {
    this.annuler(id)
    this.revisions.delete(id)
  }
}
