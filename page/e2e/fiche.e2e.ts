import { execFileSync } from 'node:child_process'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// The printed validation sheet in Chromium: each case of the table is opened, its sheet printed
// to PDF, and the text of the PDF must hold the reference and what the validation column shows:
// the figures and the warnings, word for word.

declare global {
  interface Window {
    __impressions: number
  }
}

const REF = '810MIA777'

interface Cas {
  nom: string
  dateEffet: string | null
  motoMode: boolean
  data: Record<string, unknown>
  pages: number | null
}

const p = (type: string, debut: string, fin: string, echeance = '', immat = '', indicatif = '') => ({
  type,
  debut,
  fin,
  indicatif,
  echeance,
  immat,
})

function vingtPeriodes(): object[] {
  const lignes: object[] = []
  for (let i = 0; i < 20; i++) {
    const annee = 2005 + i
    lignes.push(p('auto', `01/01/${annee}`, `30/11/${annee}`, '01/01', i % 2 ? 'AB-123-CD' : 'EF-456-GH', `Assureur ${i + 1}`))
  }
  return lignes
}

function douzeSinistres(): object[] {
  return Array.from({ length: 12 }, (_, i) => ({
    type: i % 3 ? 'Matériel' : 'Bris de glace',
    date: `15/0${(i % 9) + 1}/${2010 + i}`,
    resp: i % 3 ? '50%' : null,
    ...(i === 11 ? { retire: true, date: '' } : {}),
  }))
}

const CAS: Cas[] = [
  {
    nom: 'car with a red warning',
    dateEffet: '2024-09-01',
    motoMode: false,
    pages: 1,
    data: {
      periodes: [p('auto', '01/09/2019', '31/08/2024', '01/09', 'AB-123-CD', 'Axa')],
      commentaire: 'Relevé vérifié <b>par</b> téléphone.',
      corrections: {
        immatriculation: 'AB-123-CD',
        nom_souscripteur: 'Martin Léa',
        date_permis: '15/03/2014',
        crm_declare: '0.57',
        sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
      },
    },
  },
  {
    nom: 'motorcycle with both histories',
    dateEffet: '2024-09-01',
    motoMode: true,
    pages: 1,
    data: {
      periodes: [p('auto', '01/01/2022', '31/08/2024', '01/01'), p('moto', '01/03/2023', '31/01/2024', '01/03')],
      corrections: {
        categorie_vehicule: 'A2',
        date_permis_auto: '01/06/2023',
        date_permis_moto: '01/01/2015',
        crm_declare: '0.80',
        crm_declare_moto: '0.70',
        // A claim that no motorcycle period covers: only the assumed (amber) check sees it.
        sinistres_saisis_moto: [{ type: 'Matériel', date: '15/06/2022', resp: '100%' }],
      },
    },
  },
  {
    nom: 'no effective date',
    dateEffet: null,
    motoMode: false,
    pages: 1,
    data: { periodes: [p('auto', '01/01/2020', '31/12/2023', '01/01')], corrections: { crm_declare: '0.95' } },
  },
  {
    nom: '20 periods and 12 claims',
    dateEffet: '2025-01-01',
    motoMode: false,
    pages: null,
    data: {
      periodes: vingtPeriodes(),
      commentaire: 'Dossier long.',
      corrections: { date_permis: '01/06/2004', crm_declare: '0.50', sinistres_saisis: douzeSinistres() },
    },
  },
]

async function ouvrir(page: Page, cas: Cas): Promise<void> {
  await page.addInitScript(() => {
    window.__impressions = 0
    window.print = () => {
      window.__impressions++
    }
  })
  // The stores are written from a page of the same origin without the application.
  await page.goto('/favicon.ico')
  await page.evaluate(
    ([ref, c]) => {
      const dateEffet = c.dateEffet === null ? null : new Date(`${c.dateEffet}T00:00:00`).toISOString()
      const data = { dateEffet, motoMode: c.motoMode, ...c.data }
      const record = { user_id: 'local', ref, data, version: 0, updated_at: new Date().toISOString() }
      localStorage.setItem('talvera_portable_contrats_v1', JSON.stringify({ [ref]: record }))
      const entree = {
        id: 'ws_1',
        label: ref,
        ref,
        dateEffet,
        motoMode: c.motoMode,
        modeAN: false,
        lastActivated: Date.now(),
      }
      localStorage.setItem('solvik_ws_local', JSON.stringify({ counter: 1, activeId: 'ws_1', workspaces: [entree] }))
    },
    [REF, cas] as const,
  )
  await page.goto('/')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
}

// What the validation column shows: the computed figures and the warning texts (both sub-tabs).
async function ecran(page: Page): Promise<{ figures: string[]; alertes: { niveau: string; texte: string }[] }> {
  return page.evaluate(() => ({
    figures: Array.from(document.querySelectorAll('.wsValidationSide .wsFriseVal'), (e) => e.textContent?.trim() ?? ''),
    alertes: Array.from(document.querySelectorAll('.wsValidationSide .wsVigilBadge'), (e) => ({
      niveau: e.classList.contains('wsVigilBadge-red') ? 'Alerte' : 'À vérifier',
      texte: e.getAttribute('aria-label') ?? '',
    })),
  }))
}

// Clicks "Imprimer la fiche" and gives the milliseconds until the page's print call.
async function imprimer(page: Page): Promise<number> {
  await page.locator('.wsActionsBtn').click()
  return page.evaluate(
    () =>
      new Promise<number>((resolve) => {
        const item = Array.from(document.querySelectorAll<HTMLElement>('.wsMenuItem')).find(
          (b) => b.textContent?.trim() === 'Imprimer la fiche',
        )
        const debut = performance.now()
        window.print = () => resolve(performance.now() - debut)
        item?.click()
      }),
  )
}

function pdfTexte(pdf: Buffer): { texte: string; pages: number } {
  const dossier = mkdtempSync(join(tmpdir(), 'fiche-'))
  const fichier = join(dossier, 'fiche.pdf')
  writeFileSync(fichier, pdf)
  const texte = execFileSync('pdftotext', ['-enc', 'UTF-8', fichier, '-'], { encoding: 'utf8' })
  const info = execFileSync('pdfinfo', [fichier], { encoding: 'utf8' })
  return { texte: espaces(texte), pages: Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]) }
}

function espaces(t: string): string {
  return t.replace(/\s+/g, ' ').trim()
}

for (const cas of CAS) {
  test(`the printed sheet of a case: ${cas.nom}`, async ({ page }) => {
    await ouvrir(page, cas)
    const vu = await ecran(page)
    await imprimer(page)
    await expect(page.locator('.ficheImpression')).toHaveCount(1)
    const debut = Date.now()
    const pdf = await page.pdf({ format: 'A4', printBackground: true })
    console.log(`${cas.nom}: PDF made in ${Date.now() - debut} ms`)
    const { texte, pages } = pdfTexte(pdf)

    expect(texte).toContain('Fiche de validation des antécédents')
    expect(texte).toContain(REF)
    expect(texte).toContain(cas.motoMode ? 'Moto' : 'Auto')
    for (const f of vu.figures) expect(texte).toContain(f)
    if (cas.dateEffet === null) expect(vu.figures.every((f) => f === '—')).toBe(true)
    else expect(vu.figures.some((f) => f.endsWith(' mois'))).toBe(true)
    // Each warning in full with its level as a word before it.
    for (const a of vu.alertes) expect(texte).toContain(`${a.niveau} ${espaces(a.texte)}`)
    if (cas.motoMode) {
      expect(texte).toContain('Véhicule : Moto')
      expect(vu.figures.length).toBe(4)
      expect(vu.alertes.map((a) => a.niveau)).toEqual(['Alerte', 'À vérifier'])
    }
    if (cas.nom.startsWith('car')) {
      expect(vu.alertes.length).toBe(1)
      expect(texte).toContain('Relevé vérifié <b>par</b> téléphone.')
      expect(texte).toContain('Martin Léa')
    }
    if (cas.pages !== null) expect(pages).toBe(cas.pages)
    else console.log(`20 periods and 12 claims: ${pages} pages`)
    // The screen itself is untouched: the sheet never shows outside print.
    await expect(page.locator('.ficheImpression')).toBeHidden()
  })
}

test('time from "Imprimer la fiche" to the print call, largest case (median of 9)', async ({ page }) => {
  await ouvrir(page, CAS[3])
  const mesures: number[] = []
  for (let i = 0; i < 9; i++) {
    mesures.push(await imprimer(page))
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')))
    await expect(page.locator('.ficheImpression')).toHaveCount(0)
  }
  mesures.sort((a, b) => a - b)
  const mediane = mesures[4]
  console.log(`print sheet, 20 periods and 12 claims: median ${mediane.toFixed(1)} ms (min ${mesures[0].toFixed(1)}, max ${mesures[8].toFixed(1)})`)
  expect(mediane).toBeLessThan(300)
})

test('Ctrl+P prints the sheet of the case shown', async ({ page }) => {
  await ouvrir(page, CAS[0])
  await page.keyboard.press('Control+p')
  await expect.poll(() => page.evaluate(() => window.__impressions)).toBe(1)
  await expect(page.locator('.ficheImpression')).toHaveCount(1)
})

test('the sheet opens on the verdict, under the brokerage set in the settings, and ends on the signature', async ({ page }) => {
  await ouvrir(page, CAS[0])
  await page.locator('.tpRacine button', { hasText: 'Paramètres' }).click()
  await page.locator('.tpParamNav').getByRole('button', { name: 'Cabinet' }).click()
  await page.locator('input[name="cabinet-nom"]').fill('Cabinet Martin')
  await page.locator('input[name="cabinet-orias"]').fill('07 012 345')
  await page.locator('textarea[name="cabinet-adresse"]').fill('3 place du Marché, 69002 Lyon')
  await page.locator('input[name="cabinet-telephone"]').fill('04 78 00 00 00')
  await page.getByRole('button', { name: 'Enregistrer le cabinet' }).click()
  await expect(page.locator('.tpToast')).toHaveText('Cabinet enregistré')
  await page.locator('.tpFermer').click()

  // A warning first, with the minimum; then, the coefficient corrected, the history agrees with it.
  for (const [crm, verdict] of [
    ['0.57', 'Alerte CRM déclaré 0,57 incohérent'],
    ['0.75', 'Antécédents cohérents avec le coefficient déclaré (0,75 ; minimum atteignable 0,75)'],
  ]) {
    const champ = page.locator('.wsValidationSide .wsValField', { hasText: 'CRM déclaré' }).locator('input')
    await champ.fill(crm)
    await champ.press('Tab')
    await imprimer(page)
    const { texte, pages } = pdfTexte(await page.pdf({ format: 'A4', printBackground: true }))
    const ordre = ['Cabinet Martin', 'ORIAS n° 07 012 345', 'Tél. 04 78 00 00 00', verdict, 'VÉHICULE', 'Détail du calcul', 'par Cabinet Martin', 'Signature et cachet']
    expect(ordre.map((t) => texte.indexOf(t) >= 0)).toEqual(ordre.map(() => true))
    const positions = ordre.map((t) => texte.indexOf(t))
    expect(positions, texte.slice(0, 400)).toEqual([...positions].sort((a, b) => a - b))
    if (crm === '0.57') expect(texte).toContain('Minimum atteignable : 0,75')
    expect(texte).toContain(`CRM déclaré : ${crm.replace('.', ',')}`)
    expect(pages).toBe(1)
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')))
    await expect(page.locator('.ficheImpression')).toHaveCount(0)
  }
})
