// Test helper: pdf.js in Node (its legacy build, its worker run in the same thread), and the text
// layer of a PDF file as positioned pieces.
import { readFileSync } from 'node:fs'
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs'
import type { Morceau } from '../domain/releve/lignesDePositions'
import type { BibliothequePdf } from '../releve/bibliothequePdf'

// pdf.js asks for an engine newer than this Node: the one call it makes that Node 20 lacks.
if (typeof (Promise as { withResolvers?: unknown }).withResolvers !== 'function') {
  Object.assign(Promise, {
    withResolvers<T>() {
      let resolve!: (v: T) => void
      let reject!: (e: unknown) => void
      const promise = new Promise<T>((a, b) => ((resolve = a), (reject = b)))
      return { promise, resolve, reject }
    },
  })
}

export async function morceauxDuPdf(chemin: string): Promise<Morceau[][]> {
  const data = new Uint8Array(readFileSync(chemin))
  const tache = getDocument({ data, useSystemFonts: false, disableFontFace: true, verbosity: 0 })
  const doc = await tache.promise
  const pages: Morceau[][] = []
  for (let n = 1; n <= doc.numPages; n++) {
    const contenu = await (await doc.getPage(n)).getTextContent()
    const morceaux: Morceau[] = []
    for (const item of contenu.items) {
      if (!('str' in item)) continue
      morceaux.push({ texte: item.str, x: item.transform[4], y: item.transform[5], largeur: item.width, hauteur: item.height || Math.abs(item.transform[3]) })
    }
    pages.push(morceaux)
  }
  await tache.destroy()
  return pages
}

export const chargerPdfjsNode = async (): Promise<BibliothequePdf> => (await import('pdfjs-dist/legacy/build/pdf.mjs')) as unknown as BibliothequePdf
