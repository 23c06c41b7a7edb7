// Rows of labels on a strip. A lane set is a list of rows, each holding the horizontal intervals
// already taken in it; a label takes the first rows where it collides with nothing, and never moves.

export const MARGE_AXE = 8
export const ECART_MIN = 4

export interface Intervalle {
  gauche: number
  droite: number
}

export class LaneSet {
  private readonly rangees: Intervalle[][] = []

  // True when [gauche, droite] keeps at least 4 px from every interval of rows r to r + n - 1.
  libre(intervalle: Intervalle, r: number, n = 1): boolean {
    for (let i = r; i < r + n; i++) {
      for (const pris of this.rangees[i] ?? []) {
        if (intervalle.gauche < pris.droite + ECART_MIN && intervalle.droite > pris.gauche - ECART_MIN) return false
      }
    }
    return true
  }

  prendre(intervalle: Intervalle, r: number, n = 1): void {
    for (let i = r; i < r + n; i++) {
      while (this.rangees.length <= i) this.rangees.push([])
      this.rangees[i].push(intervalle)
    }
  }

  // Takes the rows when they are free; tells whether it did.
  essayer(intervalle: Intervalle, r: number, n = 1): boolean {
    if (!this.libre(intervalle, r, n)) return false
    this.prendre(intervalle, r, n)
    return true
  }

  // Rows used: the highest row index holding an interval, plus 1; 0 when empty.
  rangsUtilises(): number {
    for (let i = this.rangees.length - 1; i >= 0; i--) if (this.rangees[i].length > 0) return i + 1
    return 0
  }
}

// Centre of a text of half-width h that belongs to position x: pushed inward so that the text stays
// on the axis [8, 8 + W]; a text wider than W sits against the left margin.
export function ancrer(x: number, demiLargeur: number, W: number): number {
  return Math.max(MARGE_AXE + demiLargeur, Math.min(MARGE_AXE + W - demiLargeur, x))
}

export function intervalleAutour(centre: number, demiLargeur: number): Intervalle {
  return { gauche: centre - demiLargeur, droite: centre + demiLargeur }
}
