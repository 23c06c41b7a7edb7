import { type Page } from '@playwright/test'
import { readFile } from 'node:fs/promises'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'
import { expect, test } from './fixtures'

// The dossiers panel in Chromium over 4,000 stored dossiers (the window's own figures come from
// scripts/bench-dossiers.sh): opening it, each keystroke of a search, and the archive of the 2,000
// not changed for 24 months, through the real download and the real file picker. Logs the
// figures; checks that the archive and its removal take under 5 s and remove exactly those.

const NOMBRE = 4000
const BUDGET_ARCHIVE_MS = 5000

// The same dossiers as the window bench: half changed three years ago, names, plates, comments.
async function planter(page: Page): Promise<void> {
  await page.goto('/favicon.ico')
  await page.evaluate((nombre) => {
    const NOMS = ['Martin', 'Bernard', 'Dubois', 'Thomas', 'Robert', 'Richard', 'Petit', 'Durand', 'Leroy', 'Moreau']
    const lettres = (n: number) => String.fromCharCode(65 + (n % 26)) + String.fromCharCode(65 + (Math.floor(n / 26) % 26))
    const plaque = (n: number) => `${lettres(n)}-${String(n % 1000).padStart(3, '0')}-${lettres(n * 7 + 3)}`
    for (let n = 0; n < nombre; n++) {
      const ref = `810MIA${100000 + n}`
      localStorage.setItem(`talvera_portable_contrat_v2:${ref}`, JSON.stringify({
        user_id: 'local', ref, version: 4,
        updated_at: new Date(Date.UTC(n % 2 ? 2023 : 2026, n % 12, 1 + (n % 27), 9, 30)).toISOString(),
        data: { dateEffet: '2025-02-28T23:00:00.000Z', motoMode: false,
          periodes: Array.from({ length: 6 }, (_, i) => ({ type: 'auto', debut: `01/09/${2014 + i}`, fin: `31/08/${2015 + i}`,
            indicatif: `Assureur ${i}`, echeance: '01/09', immat: plaque(n + i) })),
          commentaire: `MV // dmd RI supp ${n % 5} // PC 01/03/25 // reste ok`,
          corrections: { crm_declare: '0.85', immatriculation: plaque(n), nom_souscripteur: `Client ${NOMS[n % 10]} ${n}`, nom_cg: NOMS[n % 10] } },
      }))
    }
  }, NOMBRE)
  await page.goto('/')
  await expect(page.locator('.wsTab')).toHaveCount(1)
}

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)]
const resume = (v: number[]) => `median ${mediane(v).toFixed(1)} ms (min ${Math.min(...v).toFixed(1)}, max ${Math.max(...v).toFixed(1)})`

test('the panel over 4,000 dossiers: opening, keystrokes, and the archive of 2,000 under 5 s', async ({ page }) => {
  test.setTimeout(120_000)
  await page.clock.setFixedTime(new Date('2027-01-01T12:00:00Z'))
  await planter(page)

  const premiere = Date.now()
  await page.keyboard.press('Control+o')
  await expect(page.locator('.dpLigne').first()).toBeVisible()
  const ouverture = Date.now() - premiere
  const frappes = await page.evaluate(async () => {
    const champ = document.querySelector('.dpChamp') as HTMLInputElement
    const macrotache = () => new Promise<void>((r) => {
      const c = new MessageChannel()
      c.port1.onmessage = () => r()
      c.port2.postMessage(0)
    })
    const mesures: number[] = []
    for (const valeur of ['m', 'ma', 'mar', 'mart', 'marti', 'martin', 'martin 1', 'martin 12', '', 'ab', 'ab-1', 'ab-12',
      'ab123', '', 'ri s', 'ri sup', '810mia1000', '']) {
      const debut = performance.now()
      champ.value = valeur
      champ.dispatchEvent(new Event('input'))
      await macrotache()
      void document.body.offsetHeight
      mesures.push(performance.now() - debut)
    }
    return mesures
  })

  await page.locator('.dpArchiver').click()
  await expect(page.locator('.dpArchiveChoix').first()).toContainText('(2000 dossiers)')
  const debut = Date.now()
  const telechargement = page.waitForEvent('download')
  await page.locator('.dpEnregistrerArchive').click()
  const fichier = await telechargement
  const offert = Date.now() - debut
  const texte = await readFile(await fichier.path(), 'utf8')
  const debutRetrait = Date.now()
  await page.locator('.dpFichier').setInputFiles({ name: 'talvera-archive.json', mimeType: 'application/json', buffer: Buffer.from(texte) })
  await expect(page.locator('.dpMessage')).toHaveText('2000 dossiers archivés et retirés de ce poste.', { timeout: BUDGET_ARCHIVE_MS })
  const retrait = Date.now() - debutRetrait

  console.log(`[mesure] dossiers panel, ${NOMBRE} dossiers, Chromium: first opening ${ouverture} ms; keystroke ${resume(frappes)}; ` +
    `archive of 2000: file offered in ${offert} ms (${texte.length} characters), read back and removed in ${retrait} ms`)
  const restants = await page.evaluate((prefixe) => Object.keys(localStorage).filter((k) => k.startsWith(prefixe)), CONTRAT_KEY_PREFIX)
  expect(restants).toHaveLength(2000)
  expect(restants.every((k) => Number(k.slice(-6)) % 2 === 0)).toBe(true)
  expect(offert + retrait).toBeLessThan(BUDGET_ARCHIVE_MS)
})
