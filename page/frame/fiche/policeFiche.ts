// The printed sheet is set in the embedded face, with the symbols font for the two signs it lacks:
// the web view's PDF output draws a web font's glyphs once each, where it would embed a whole system
// font file (several hundred kilobytes) for every face and weight that shows a character. The faces
// are loaded before printing, since the screen may not use them.

const GRAISSES = ['400', '700', '800']
const DELAI_POLICE_MS = 1500

export async function chargerPoliceFiche(fonts: FontFaceSet | undefined = document.fonts): Promise<void> {
  if (!fonts || typeof fonts.load !== 'function') return
  const chargement = Promise.all([
    ...GRAISSES.map((g) => fonts.load(`${g} 9pt "Plus Jakarta Sans"`)),
    fonts.load('9pt "Talvera Symboles"', '\u2192\u25cf'),
  ])
  const delai = new Promise((resolve) => setTimeout(resolve, DELAI_POLICE_MS))
  // Printing goes on in the fallback face if the embedded one cannot be read.
  await Promise.race([chargement, delai]).catch(() => undefined)
}
