import { creerMinuterie, type Minuterie } from '../ui/minuterie'

// The pending save timers of the open workspaces, one per workspace id, and
// the count of changes recorded per workspace, so that a save finishing after
// a newer change does not mark that change as saved.
export class SaveTimers {
  private readonly minuteries = new Map<string, Minuterie>()
  private readonly revisions = new Map<string, number>()

  planifier(id: string, delai: number, action: () => void): void {
    let minuterie = this.minuteries.get(id)
    if (!minuterie) this.minuteries.set(id, (minuterie = creerMinuterie()))
    minuterie.lancer(delai, action)
  }

  annuler(id: string): void {
    this.minuteries.get(id)?.annuler()
  }

  annulerTout(): void {
    for (const minuterie of this.minuteries.values()) minuterie.annuler()
  }

  noterChangement(id: string): void {
    this.revisions.set(id, (this.revisions.get(id) ?? 0) + 1)
  }

  revision(id: string): number | undefined {
    return this.revisions.get(id)
  }

  oublier(id: string): void {
    this.annuler(id)
    this.minuteries.delete(id)
    this.revisions.delete(id)
  }
}
