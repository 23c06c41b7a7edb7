import { type Page } from '@playwright/test'
import { CAS_AUTO, CAS_MOTO, expect, test, type CasSynthese } from './fixtures'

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
  expect((await presse(page)).split('\n')).toEqual([
    'Synthèse des antécédents — 810MIA777',
    'Produit : CMAM RS — auto',
    "Date d'effet : 01/09/2024",
    'Conducteur : Martin Léa, permis du 15/03/2014',
    'CRM déclaré : 0,57 — minimum atteignable 0,75',
    'Couverture sur 36 mois : 36 mois assurés, interruption : aucune',
    'Trous de couverture : du 31/08/2024 au 01/09/2024 (1 j)',
    'Sinistres comptés : Mat 100% 10/07/2022 (compté au 01/09/2023)',
    'Alerte : CRM déclaré 0,57 incohérent : avec 100% du 10/07/2022 (échéance du 01/09/2023), le coefficient minimum ' +
      'atteignable est 0,75. Une année comportant un sinistre engageant ne bénéficie pas de la réduction de 5 %, et chaque ' +
      'calcul est tronqué à deux décimales.',
    'Périodes :',
    '- Auto du 01/09/2019 au 31/08/2024, échéance 01/09, AB-123-CD, RI MAAF',
  ])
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
  expect(lignes.slice(4, 12)).toEqual([
    'CRM auto : 0,64 — minimum atteignable 0,50 depuis 3 ans (noté 0,47)',
    'Couverture auto sur 24 mois : 24 mois assurés, interruption : aucune',
    'Trous de couverture auto : du 28/02/2025 au 01/03/2025 (1 j)',
    'Sinistres comptés auto : aucun',
    'CRM moto : 0,76 — minimum atteignable 0,64 — 0,85 si le sinistre du 05/06/2021 est pris en compte',
    'Couverture moto sur 24 mois : 18 mois assurés, interruption : 6 mois',
    'Trous de couverture moto : du 31/08/2024 au 01/03/2025 (6 mois et 1 j)',
    'Sinistres comptés moto : Mat 100% 05/06/2021 (échéance supposée au 01/06/2022)',
  ])
  // the amber warning as the column gives it
  const badge = await page.locator('.wsVigilBadge-amber').first().getAttribute('aria-label')
  expect(lignes[12]).toBe(`À vérifier moto : ${badge}`)
  expect(lignes.slice(13)).toEqual([
    'Périodes :',
    '- Auto du 01/03/2021 au 28/02/2025, échéance 01/03, AB-123-CD, RI Allianz',
    '- Moto du 15/04/2022 au 31/08/2024, échéance 15/04, EF-456-GH, RI AMV',
  ])
  expect(lignes.length).toBeLessThanOrEqual(16)
})
