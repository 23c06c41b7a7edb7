import { type Page } from '@playwright/test'
import { CAS_AUTO, CAS_MOTO, SYNTHESE_AUTO, SYNTHESE_MOTO, expect, test, type CasSynthese } from './fixtures'

// "Copier la synthèse" in Chromium: from the actions menu and from Ctrl+Shift+S, the summary of the
// case shown reaches the clipboard as plain text, and the toast says so.

// Opens the page on the case, stored as a saved dossier open in the only tab.
async function ouvrir(page: Page, cas: CasSynthese): Promise<void> {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'])
  await page.goto('/favicon.ico')
  await page.evaluate((c) => {
    const [jour, mois, annee] = c.dateEffet.split('/').map(Number)
    const dateEffet = new Date(annee, mois - 1, jour).toISOString()
    const data = { dateEffet, motoMode: c.motoMode, periodes: c.periodes, corrections: c.corrections }
    const record = { user_id: 'local', ref: c.ref, data, version: 0, updated_at: new Date().toISOString() }
    localStorage.setItem('talvera_portable_contrats_v1', JSON.stringify({ [c.ref]: record }))
    const entree = { id: 'ws_1', label: c.ref, ref: c.ref, dateEffet, motoMode: c.motoMode, modeAN: false, lastActivated: Date.now() }
    localStorage.setItem('solvik_ws_local', JSON.stringify({ counter: 1, activeId: 'ws_1', workspaces: [entree] }))
  }, cas)
  await page.goto('/')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
}

const presse = (page: Page) => page.evaluate(() => navigator.clipboard.readText())

test('the summary of the car case, from the actions menu', async ({ page }) => {
  await ouvrir(page, CAS_AUTO)
  await page.evaluate(() => navigator.clipboard.writeText(''))
  await page.locator('.wsActionsBtn').click()
  await page.locator('.wsMenuItem', { hasText: 'Copier la synthèse' }).click()
  await expect(page.locator('.annulationToast')).toHaveText('Synthèse copiée dans le presse-papiers')
  await expect(page.locator('.wsActionsMenu')).toHaveCount(0)
  expect((await presse(page)).split('\n')).toEqual(SYNTHESE_AUTO)
})

test('the summary of the moto case, from Ctrl+Shift+S', async ({ page }) => {
  await ouvrir(page, CAS_MOTO)
  await page.evaluate(() => navigator.clipboard.writeText(''))
  await page.keyboard.press('Control+Shift+S')
  await expect(page.locator('.annulationToast')).toHaveText('Synthèse copiée dans le presse-papiers')
  const lignes = (await presse(page)).split('\n')
  expect(lignes.slice(0, 4)).toEqual([
    'Synthèse des antécédents — 810MIA780',
    'Produit : CMAM RS — moto',
    "Date d'effet : 01/03/2025",
    'Conducteur : Petit Jean, permis auto du 01/06/2008, permis moto du 01/06/2016',
  ])
  expect(lignes.slice(4, 12)).toEqual(SYNTHESE_MOTO.slice(4, 12))
  // the amber warning as the column gives it
  const badge = await page.locator('.wsVigilBadge-amber').first().getAttribute('aria-label')
  expect(lignes[12]).toBe(`À vérifier moto : ${badge}`)
  expect(lignes.slice(13)).toEqual(SYNTHESE_MOTO.slice(13))
  expect(lignes.length).toBeLessThanOrEqual(16)
})
