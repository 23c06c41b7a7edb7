// Wrapping of a period's note into at most three lines of 78 px. Words are kept whole when they fit;
// a word wider than a line is cut, and a note needing more lines ends its third with "…". Text is cut
// between code points, never inside a character.

export const LARGEUR_NOTE = 78
export const LIGNES_NOTE = 3
export const ELLIPSE = '\u2026'

export type MesureLigne = (texte: string) => number

// The longest leading part of `caracteres` that fits the line width, at least one character.
function debutQuiTient(caracteres: string[], mesurer: MesureLigne): number {
  let n = 1
  while (n < caracteres.length && mesurer(caracteres.slice(0, n + 1).join('')) <= LARGEUR_NOTE) n++
  return n
}

// Splits the current line while it is too wide; gives what remains current. Lines past the fourth
// change nothing of the result, so a long stored text stops early.
function couperTropLarge(courante: string, lignes: string[], mesurer: MesureLigne): string {
  let caracteres = Array.from(courante)
  while (lignes.length <= LIGNES_NOTE && caracteres.length > 1 && mesurer(caracteres.join('')) > LARGEUR_NOTE) {
    const n = debutQuiTient(caracteres, mesurer)
    lignes.push(caracteres.slice(0, n).join(''))
    caracteres = caracteres.slice(n)
  }
  return caracteres.join('')
}

function terminerParEllipse(ligne: string, mesurer: MesureLigne): string {
  const caracteres = Array.from(ligne)
  while (caracteres.length > 1 && mesurer(caracteres.join('') + ELLIPSE) > LARGEUR_NOTE) caracteres.pop()
  return caracteres.join('') + ELLIPSE
}

export function couperNote(texte: string, mesurer: MesureLigne): string[] {
  const mots = texte.split(/\s+/).filter((mot) => mot !== '')
  const lignes: string[] = []
  let courante = ''
  for (const mot of mots) {
    if (courante === '') courante = mot
    else if (mesurer(`${courante} ${mot}`) <= LARGEUR_NOTE) courante = `${courante} ${mot}`
    else {
      lignes.push(courante)
      courante = mot
    }
    courante = couperTropLarge(courante, lignes, mesurer)
    if (lignes.length > LIGNES_NOTE) break
  }
  if (courante !== '') lignes.push(courante)
  if (lignes.length <= LIGNES_NOTE) return lignes
  return [...lignes.slice(0, LIGNES_NOTE - 1), terminerParEllipse(lignes[LIGNES_NOTE - 1], mesurer)]
}
