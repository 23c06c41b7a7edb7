// The text of a PDF relevé: its text layer read by pdf.js (loaded on demand, in a chunk of its
// own), rebuilt into lines by position. Bounded: a file over MAX_OCTETS_PDF is not opened, at most
// MAX_PAGES_PDF pages are read, and the whole reading stops after DELAI_LECTURE_PDF_MS. Every
// outcome is an answer: the lines, or a French message that says what was not read and what the
// broker can do. Nothing here throws.

import { lignesDesPages, type Morceau } from '../domain/releve/lignesDePositions'
import type { BibliothequePdf, ChargeurPdf, DocumentPdf, ElementTexte, TacheChargement } from './bibliothequePdf'

export const MAX_OCTETS_PDF = 20 * 1024 * 1024
export const MAX_PAGES_PDF = 30
export const DELAI_LECTURE_PDF_MS = 4000
// Fewer letters than this over all pages read: the pages are images.
const MIN_LETTRES = 20

export const MESSAGE_SCANNE = 'document scanné : pas de texte lisible — collez le texte ou saisissez-le'

export type TextePdf =
  | { lu: true; lignes: string[]; pages: number; pagesLues: number }
  | { lu: false; message: string }

// The library and its worker, both from the page's own assets.
export const chargerPdfjs: ChargeurPdf = async () => (await import('./pdfjs')).bibliothequePdf()

// Loads the library and starts its worker while the broker picks his files; a failure here is
// met again, and answered, when a file is read.
export function prechargerPdf(charger: ChargeurPdf = chargerPdfjs): void {
  charger()
    .then((b) => b.prechauffer?.())
    .catch(() => {})
}

function morceau(item: unknown): Morceau | null {
  const e = item as ElementTexte
  if (typeof e?.str !== 'string' || !Array.isArray(e.transform) || e.transform.length < 6) return null
  const [, , , d, x, y] = e.transform as number[]
  const hauteur = typeof e.height === 'number' && e.height > 0 ? e.height : Math.abs(d)
  return { texte: e.str, x, y, largeur: typeof e.width === 'number' ? e.width : 0, hauteur }
}

function estPdf(octets: Uint8Array): boolean {
  const debut = new TextDecoder('latin1').decode(octets.subarray(0, 1024))
  return debut.includes('%PDF-')
}

function messageErreur(erreur: unknown): string {
  const nom = (erreur as { name?: unknown })?.name
  if (nom === 'PasswordException') return "PDF protégé par un mot de passe : rien n'a été lu — ouvrez-le, copiez son texte et collez-le"
  return "PDF endommagé ou illisible : rien n'a été lu — collez le texte ou saisissez-le"
}

async function lirePages(doc: DocumentPdf): Promise<TextePdf> {
  const pages = doc.numPages
  const pagesLues = Math.min(pages, MAX_PAGES_PDF)
  const morceaux: Morceau[][] = []
  for (let n = 1; n <= pagesLues; n++) {
    const contenu = await (await doc.getPage(n)).getTextContent()
    morceaux.push(contenu.items.map(morceau).filter((m): m is Morceau => m !== null))
  }
  const lettres = morceaux.flat().reduce((n, m) => n + (m.texte.match(/\p{L}/gu)?.length ?? 0), 0)
  if (lettres < MIN_LETTRES) return { lu: false, message: MESSAGE_SCANNE }
  return { lu: true, lignes: lignesDesPages(morceaux), pages, pagesLues }
}

export async function lireTextePdf(octets: Uint8Array, charger: ChargeurPdf = chargerPdfjs, delaiMs = DELAI_LECTURE_PDF_MS): Promise<TextePdf> {
  if (octets.byteLength > MAX_OCTETS_PDF) {
    const mo = Math.round(octets.byteLength / (1024 * 1024))
    return { lu: false, message: `Fichier trop volumineux (${mo} Mo, au plus ${MAX_OCTETS_PDF / (1024 * 1024)} Mo) : rien n'a été lu — collez le texte ou saisissez-le` }
  }
  if (!estPdf(octets)) return { lu: false, message: "Ce fichier n'est pas un PDF : rien n'a été lu — collez le texte ou saisissez-le" }
  let bibliotheque: BibliothequePdf
  try {
    bibliotheque = await charger()
  } catch {
    return { lu: false, message: "Le lecteur de PDF n'a pas pu être chargé — collez le texte ou saisissez-le" }
  }
  let tache: TacheChargement | null = null
  let limite: ReturnType<typeof setTimeout> | undefined
  let hors = false
  const delai = new Promise<TextePdf>((resolve) => {
    limite = setTimeout(() => {
      hors = true
      resolve({ lu: false, message: `Lecture du PDF arrêtée après ${delaiMs / 1000} s : rien n'a été lu — collez le texte ou saisissez-le` })
    }, delaiMs)
  })
  const lecture = (async (): Promise<TextePdf> => {
    try {
      // pdf.js keeps its own copy: the caller's bytes stay as they are.
      tache = bibliotheque.getDocument({
        data: octets.slice(),
        disableFontFace: true,
        useSystemFonts: false,
        disableAutoFetch: true,
        disableStream: true,
        enableXfa: false,
        isOffscreenCanvasSupported: false,
        stopAtErrors: false,
        verbosity: 0,
      })
      return await lirePages(await tache.promise)
    } catch (erreur) {
      return { lu: false, message: messageErreur(erreur) }
    }
  })()
  try {
    return await Promise.race([lecture, delai])
  } finally {
    clearTimeout(limite)
    // Ends the worker's work on this file, finished or not.
    const t = tache as TacheChargement | null
    if (t) t.destroy().catch(() => {})
    // A worker stuck on a hostile file is not kept for the next one.
    if (hors) bibliotheque.arreter?.()
  }
}
