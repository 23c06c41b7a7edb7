// @vitest-environment node
// The reader on its corpus: fictitious RIs in distinct layouts, printed to PDF by Chromium
// (scripts/imprimer-corpus-releves.sh), read back through pdf.js and the line rebuilding, each
// compared with the proposal written beside it. Pasted texts (.txt) are read as they stand.
import { readdirSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import fc from 'fast-check'
import { afterAll, beforeAll, describe, expect, it } from 'vitest'
import { morceauxDuPdf } from '../../test/pdfNode'
import { lignesDesPages } from './lignesDePositions'
import { lignesDuTexte } from './lignes'
import { lireReleve, lireReleveSansGarde } from './lireReleve'
import { valeursLues } from './proposition'

interface Attendu {
  valeurs: Record<string, string | null>
  incertains: string[]
}

const dossier = join(import.meta.dirname, 'corpus')
const documents = readdirSync(dossier)
  .filter((f) => f.endsWith('.attendu.json'))
  .map((f) => f.replace('.attendu.json', ''))
  .sort()

async function texteDe(nom: string): Promise<string> {
  const fichiers = readdirSync(dossier)
  if (fichiers.includes(`${nom}.txt`)) return readFileSync(join(dossier, `${nom}.txt`), 'utf8')
  return lignesDesPages(await morceauxDuPdf(join(dossier, `${nom}.pdf`))).join('\n')
}

const totaux = { attendus: 0, trouves: 0, manquants: 0, faux: 0, fauxMarques: 0, incertains: 0, documents: 0, ms: [] as number[] }

describe('the reader on the corpus', () => {
  it('holds at least 12 documents, the European template among them', () => {
    expect(documents.length).toBeGreaterThanOrEqual(12)
    expect(documents.some((d) => d.includes('europeen'))).toBe(true)
  })

  for (const nom of documents) {
    it(`${nom}: every expected value found, none wrong unless marked`, async () => {
      const attendu: Attendu = JSON.parse(readFileSync(join(dossier, `${nom}.attendu.json`), 'utf8'))
      const texte = await texteDe(nom)
      const debut = performance.now()
      const p = lireReleve(texte)
      totaux.ms.push(performance.now() - debut)
      const lus = new Map(valeursLues(p))
      const manquants = Object.keys(attendu.valeurs).filter((k) => !lus.has(k))
      const faux = [...lus].filter(([k, v]) => v.valeur !== attendu.valeurs[k]).map(([k, v]) => ({ k, lu: v.valeur, attendu: attendu.valeurs[k], incertain: v.incertain }))
      const incertains = [...lus].filter(([, v]) => v.incertain).map(([k]) => k)
      totaux.documents++
      totaux.attendus += Object.keys(attendu.valeurs).length
      totaux.trouves += Object.keys(attendu.valeurs).length - manquants.length - faux.filter((f) => f.attendu !== undefined).length
      totaux.manquants += manquants.length
      totaux.faux += faux.filter((f) => !f.incertain).length
      totaux.fauxMarques += faux.filter((f) => f.incertain).length
      totaux.incertains += incertains.length
      expect({ manquants, faux: faux.filter((f) => !f.incertain) }).toEqual({ manquants: [], faux: [] })
      expect(incertains.sort()).toEqual([...attendu.incertains].sort())
    })
  }

  afterAll(() => {
    const ms = [...totaux.ms].sort((a, b) => a - b)
    console.log(
      `[corpus] ${totaux.documents} documents, ${totaux.attendus} valeurs attendues : ${totaux.trouves} trouvées, ` +
        `${totaux.manquants} manquantes, ${totaux.faux} fausses non marquées, ${totaux.fauxMarques} fausses marquées incertaines, ` +
        `${totaux.incertains} incertaines en tout ; lecture médiane ${ms[Math.floor(ms.length / 2)]?.toFixed(2)} ms, max ${ms[ms.length - 1]?.toFixed(2)} ms`,
    )
  })
})

// The corpus texts cut, shuffled, doubled and salted: the reader never throws and every value it
// gives comes from a line it read.
describe('mutated corpus texts', () => {
  const textes: string[] = []
  beforeAll(async () => {
    for (const nom of documents) textes.push(await texteDe(nom))
  })

  it('never throws, every value traced to a line', () => {
    const mutation = fc.record({
      k: fc.nat(),
      coupes: fc.array(fc.tuple(fc.nat(), fc.nat({ max: 40 })), { maxLength: 8 }),
      ordre: fc.array(fc.nat(), { maxLength: 60 }),
      sel: fc.array(fc.string({ maxLength: 30 }), { maxLength: 6 }),
    })
    fc.assert(
      fc.property(mutation, ({ k, coupes, ordre, sel }) => {
        let texte = textes[k % textes.length]
        for (const [ou, n] of coupes) texte = texte.slice(0, ou % (texte.length + 1)) + texte.slice((ou % (texte.length + 1)) + n)
        const lignes = texte.split('\n')
        const melange = ordre.length > 0 ? ordre.map((n) => lignes[n % lignes.length]) : lignes
        texte = [...melange, ...sel].join('\n')
        const p = lireReleveSansGarde(texte)
        const lues = lignesDuTexte(texte).lignes
        expect(valeursLues(p).filter(([, v]) => lues[v.source.ligne - 1] !== v.source.texte)).toEqual([])
      }),
      { numRuns: 300 },
    )
  })
})
