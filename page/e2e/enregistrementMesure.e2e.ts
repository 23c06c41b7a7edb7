import { expect, test, type Page } from '@playwright/test'

// Measures one dossier save in Chromium with 0, 1,000 and 4,000 dossiers stored: the time from
// leaving the comment field to the end of the dossier's storage write, and the characters given
// to the storage. The dossiers are stored as earlier versions did, under one key, so the page
// moves them at start as it would on a broker's computer. Logs the figures; checks only that a
// save writes one dossier, not the store.

const ROUNDS = 15
const BUDGET_CARACTERES = 64 * 1024

// Resolves to the milliseconds from the page's request to the open dossier shown, its dossiers moved.
async function ouvrirAvecDossiers(page: Page, nombre: number): Promise<number> {
  await page.goto('/favicon.ico')
  await page.evaluate((n) => {
    const periode = (i: number) => ({ type: i % 2 ? 'moto' : 'auto', debut: `01/09/${2014 + i}`, fin: `31/08/${2015 + i}`,
      indicatif: `Assureur ${i}`, echeance: '01/09', immat: 'AB-123-CD' })
    const dossier = (i: number) => ({
      user_id: 'local', ref: `AB${100000 + i}`, version: 4, updated_at: '2026-12-15T09:30:00.000Z',
      data: { dateEffet: '2025-02-28T23:00:00.000Z', motoMode: false, periodes: Array.from({ length: 6 }, (_, j) => periode(j)),
        periodesExpanded: false, commentaire: 'MV // dmd RI supp 2 / 2 // PC 01/03/25 // reste ok', validationHidden: false,
        corrections: { crm_declare: '0.85', date_permis: '15/03/2008' } },
    })
    const tous = Object.fromEntries(Array.from({ length: Math.max(n, 1) }, (_, i) => [`AB${100000 + i}`, dossier(i)]))
    localStorage.setItem('talvera_portable_contrats_v1', JSON.stringify(tous))
    const entree = { id: 'ws_1', label: 'AB100000', ref: 'AB100000', dateEffet: null, motoMode: false, modeAN: false,
      lastActivated: Date.now() }
    localStorage.setItem('solvik_ws_local', JSON.stringify({ counter: 1, activeId: 'ws_1', workspaces: [entree] }))
  }, nombre)
  const debut = Date.now()
  await page.goto('/')
  await expect(page.locator('.commentInput')).toBeVisible()
  await expect(page.locator('.wsSaveStatus')).toHaveAttribute('data-state', 'saved')
  return Date.now() - debut
}

interface Mesure {
  ms: number
  dossier: number
  tout: number
}

async function mesurer(page: Page): Promise<Mesure[]> {
  return page.evaluate(async (rounds) => {
    const champ = document.querySelector('.commentInput') as HTMLTextAreaElement
    const origine = Storage.prototype.setItem
    let fin = 0
    let dossier = 0
    let tout = 0
    Storage.prototype.setItem = function (k: string, v: string) {
      tout += k.length + v.length
      const resultat = origine.call(this, k, v)
      if (k.startsWith('talvera_portable_contrat')) {
        dossier += k.length + v.length
        fin = performance.now()
      }
      return resultat
    }
    const mesures = []
    for (let i = 0; i < rounds; i++) {
      champ.focus()
      champ.value = `Relancer le client, essai ${i}`
      champ.dispatchEvent(new Event('input'))
      fin = 0
      dossier = 0
      tout = 0
      const debut = performance.now()
      champ.dispatchEvent(new Event('blur'))
      await new Promise((r) => setTimeout(r, 30))
      mesures.push({ ms: fin - debut, dossier, tout })
    }
    Storage.prototype.setItem = origine
    return mesures
  }, ROUNDS)
}

const mediane = (valeurs: number[]) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)]

for (const nombre of [0, 1000, 4000]) {
  test(`one save with ${nombre} dossiers stored`, async ({ page }) => {
    test.setTimeout(120_000)
    const demarrage = await ouvrirAvecDossiers(page, nombre)
    const mesures = await mesurer(page)
    const ms = mediane(mesures.map((m) => m.ms))
    const dossier = mediane(mesures.map((m) => m.dossier))
    const tout = mediane(mesures.map((m) => m.tout))
    console.log(`[mesure] ${nombre} dossiers: save ${ms.toFixed(2)} ms (median of ${ROUNDS}, max ` +
      `${Math.max(...mesures.map((m) => m.ms)).toFixed(2)}), ${dossier} characters to the contracts, ${tout} in all; start ${demarrage} ms`)
    expect(mesures.every((m) => m.dossier > 0)).toBe(true)
    expect(dossier).toBeLessThanOrEqual(BUDGET_CARACTERES)
  })
}
