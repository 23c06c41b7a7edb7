// @vitest-environment node
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { describe, expect, it } from 'vitest'
import { lireReleve } from '../domain/releve/lireReleve'
import { chargerPdfjsNode } from '../test/pdfNode'
import { pdfMinimal } from '../test/pdfMinimal'
import { lireTextePdf, MAX_OCTETS_PDF, MAX_PAGES_PDF, MESSAGE_SCANNE } from './textePdf'

const corpus = (nom: string) => new Uint8Array(readFileSync(join(import.meta.dirname, '../domain/releve/corpus', nom)))
const page = ['Relevé d information', 'Souscripteur : M. Paul MARTIN', 'Date de souscription : 01/02/2020', 'Coefficient bonus-malus : 0,90']

describe('the text of a PDF', () => {
  it('reads a corpus RI into lines the reader understands', async () => {
    const r = await lireTextePdf(corpus('02-modele-europeen-deux-vehicules.pdf'), chargerPdfjsNode)
    expect(r).toMatchObject({ lu: true, pages: 2, pagesLues: 2 })
    if (!r.lu) return
    expect(r.lignes).toContain('01/06/2018\t14/11/2022\tDX-310-PM\tSkoda Octavia')
    expect(lireReleve(r.lignes.join('\n')).coefficient?.valeur.valeur).toBe('1.06')
  })

  it('reads the first pages of a long PDF and says how many there were', async () => {
    const r = await lireTextePdf(pdfMinimal({ pages: Array.from({ length: 200 }, () => page) }), chargerPdfjsNode)
    expect(r).toMatchObject({ lu: true, pages: 200, pagesLues: MAX_PAGES_PDF })
  })

  it.each<[string, () => Uint8Array, string]>([
    ['pages without text (a scan)', () => pdfMinimal({ pages: [[], []] }), MESSAGE_SCANNE],
    ['a password', () => pdfMinimal({ pages: [page], chiffre: true }), "PDF protégé par un mot de passe : rien n'a été lu — ouvrez-le, copiez son texte et collez-le"],
    ['damaged bytes', () => corpus('03-lettre-simple.pdf').map((b, i) => (i > 400 ? (b * 7 + i) & 0xff : b)), "PDF endommagé ou illisible : rien n'a été lu — collez le texte ou saisissez-le"],
    ['a cut file', () => corpus('03-lettre-simple.pdf').slice(0, 900), "PDF endommagé ou illisible : rien n'a été lu — collez le texte ou saisissez-le"],
    ['not a PDF', () => new TextEncoder().encode('Facture n° 12\nMontant : 12 €'), "Ce fichier n'est pas un PDF : rien n'a été lu — collez le texte ou saisissez-le"],
    ['50 MB', () => new Uint8Array(50 * 1024 * 1024), "Fichier trop volumineux (50 Mo, au plus 20 Mo) : rien n'a été lu — collez le texte ou saisissez-le"],
  ])('%s gives its message', async (_, fichier, message) => {
    const debut = performance.now()
    expect(await lireTextePdf(fichier(), chargerPdfjsNode)).toEqual({ lu: false, message })
    expect(performance.now() - debut).toBeLessThan(2000)
  })

  it('answers when the library cannot load or never finishes', async () => {
    const pdf = pdfMinimal({ pages: [page] })
    expect(await lireTextePdf(pdf, () => Promise.reject(new Error('chunk')))).toEqual({ lu: false, message: "Le lecteur de PDF n'a pas pu être chargé — collez le texte ou saisissez-le" })
    let detruit = false
    let arrete = false
    const jamais = async () => ({
      getDocument: () => ({ promise: new Promise<never>(() => {}), destroy: async () => void (detruit = true) }),
      arreter: () => void (arrete = true),
    })
    expect(await lireTextePdf(pdf, jamais, 50)).toEqual({ lu: false, message: "Lecture du PDF arrêtée après 0.05 s : rien n'a été lu — collez le texte ou saisissez-le" })
    expect(detruit).toBe(true)
    expect(arrete).toBe(true)
  })

  it('leaves the caller its bytes', async () => {
    const pdf = pdfMinimal({ pages: [page] })
    const copie = pdf.slice()
    await lireTextePdf(pdf, chargerPdfjsNode)
    expect(pdf).toEqual(copie)
    expect(MAX_OCTETS_PDF).toBeLessThan(50 * 1024 * 1024)
  })
})
