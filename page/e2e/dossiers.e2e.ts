import { type Page } from '@playwright/test'
import { readFile } from 'node:fs/promises'
import { CONTRATS_KEY } from '../stores/contrats'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'
import { expect, test } from './fixtures'

// The dossiers panel in a real browser: the list and its search, opening from it, the plates
// found from the reference field, delete with undo, and the archive's all-or-nothing steps.

const CONFIG_KEY = 'talvera_portable_config_v1'
const cle = (ref: string) => CONTRAT_KEY_PREFIX + ref

function record(ref: string, updated_at: string, data: Record<string, unknown> = {}): string {
  return JSON.stringify({ user_id: 'local', ref, data: { dateEffet: null, motoMode: false, ...data }, version: 2, updated_at })
}

const DOSSIERS: Record<string, string> = {
  [cle('810MIA0001')]: record('810MIA0001', '2024-11-20T09:00:00.000Z', {
    commentaire: 'Relevé CMAM reçu, rappeler le client',
    corrections: { immatriculation: 'AB-123-CD', nom_souscripteur: 'Élodie Martin', nom_cg: 'Martin Élodie' },
    periodes: [{ type: 'auto', debut: '01/01/2020', fin: '31/12/2022', immat: 'EF-456-GH' }],
  }),
  [cle('AURMA0002')]: record('AURMA0002', '2021-05-02T09:00:00.000Z', {
    corrections: { nom_souscripteur: 'Paul Durand' },
    periodes: [{ type: 'auto', debut: '01/01/2018', fin: '31/12/2019', immat: 'ab-123-cd' }],
  }),
  [cle('MOTALL0003')]: record('MOTALL0003', '2020-02-10T09:00:00.000Z', { corrections: { nom_souscripteur: 'Jean Petit' } }),
  [cle('CASSE0004')]: '{"ref":"CASSE0004","data":',
  [CONFIG_KEY]: '{"talvera":{}}',
}

const panneau = (page: Page) => page.locator('.dp')
const lignes = (page: Page) => page.locator('.dpLigne')
const confirmation = (page: Page) => page.locator('.cd')
const champRecherche = (page: Page) => page.locator('.dpChamp')

async function dossiersStockes(page: Page): Promise<Record<string, string>> {
  return page.evaluate((prefixe) => {
    const textes: Record<string, string> = {}
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i) as string
      if (k.startsWith(prefixe)) textes[k] = localStorage.getItem(k) as string
    }
    return textes
  }, CONTRAT_KEY_PREFIX)
}

const dossiersPlantes = () => Object.fromEntries(Object.entries(DOSSIERS).filter(([k]) => k.startsWith(CONTRAT_KEY_PREFIX)))

async function ouvrirPanneau(page: Page): Promise<void> {
  await page.keyboard.press('Control+o')
  await expect(panneau(page)).toBeVisible()
  await expect(lignes(page).first()).toBeVisible()
}

async function rechercher(page: Page, texte: string): Promise<string[]> {
  await champRecherche(page).fill(texte)
  return lignes(page).evaluateAll((l) => l.map((e) => e.getAttribute('data-ref') as string))
}

test('the panel lists every dossier newest first and searches as the broker types', async ({ page, app }) => {
  await app.planterCas(DOSSIERS)
  await expect(page.locator('.wsTab')).toHaveCount(1)
  await ouvrirPanneau(page)
  await expect(panneau(page).locator('.dpCompte')).toHaveText('4 dossiers')
  await expect(lignes(page)).toHaveCount(4)
  expect(await rechercher(page, '')).toEqual(['810MIA0001', 'AURMA0002', 'MOTALL0003', 'CASSE0004'])
  const premiere = lignes(page).first()
  await expect(premiere).toContainText('CMAM RS')
  await expect(premiere).toContainText('AB-123-CD, EF-456-GH')
  await expect(premiere).toContainText('Élodie Martin')
  await expect(premiere).toContainText('Relevé CMAM reçu, rappeler le client')
  await expect(lignes(page).nth(3).locator('.dpMarqueAbime')).toHaveText('endommagé')
  // A damaged dossier is not opened (its first save would write over what is stored).
  await lignes(page).nth(3).dblclick()
  await expect(panneau(page).locator('.dpMessage')).toContainText('Ce dossier est illisible et ne peut pas être ouvert')
  await expect(page.locator('.wsRefInput')).toHaveValue('')

  for (const [requete, attendus] of [
    ['ab123cd', ['810MIA0001', 'AURMA0002']],
    ['AB-123-CD', ['810MIA0001', 'AURMA0002']],
    ['ef-456', ['810MIA0001']],
    ['elodie', ['810MIA0001']],
    ['DURAND paul', ['AURMA0002']],
    ['rappeler', ['810MIA0001']],
    ['motall', ['MOTALL0003']],
    ['casse', ['CASSE0004']],
    ['personne', []],
  ] as const) {
    expect(await rechercher(page, requete), requete).toEqual(attendus)
  }
  await expect(panneau(page).locator('.dpVide')).toHaveText('Aucun dossier ne correspond.')

  // Down then Enter opens the second dossier found, in the empty tab.
  await rechercher(page, 'ab123cd')
  await champRecherche(page).press('ArrowDown')
  await expect(lignes(page).nth(1)).toHaveAttribute('aria-selected', 'true')
  await champRecherche(page).press('Enter')
  await expect(panneau(page)).toBeHidden()
  await expect(page.locator('.wsTab')).toHaveCount(1)
  await expect(page.locator('.wsRefInput')).toHaveValue('AURMA0002')

  // Another one opens in a new tab; the first one, opened again, activates its tab.
  await page.locator('.tpEntete').getByRole('button', { name: 'Dossiers' }).click()
  await rechercher(page, 'jean')
  await champRecherche(page).press('Enter')
  await expect(page.locator('.wsTab')).toHaveCount(2)
  await expect(page.locator('.wsRefInput')).toHaveValue('MOTALL0003')
  await ouvrirPanneau(page)
  await rechercher(page, 'AURMA0002')
  await champRecherche(page).press('Enter')
  await expect(page.locator('.wsTab')).toHaveCount(2)
  await expect(page.locator('.wsTab.active')).toContainText('AURMA0002')
  // Nothing stored was changed by looking.
  expect(await dossiersStockes(page)).toEqual(dossiersPlantes())
})

test('a plate typed in the reference field offers its dossiers, or a new dossier under it', async ({ page, app }) => {
  await app.planterCas(DOSSIERS)
  await app.saisirReference('ab-123-cd')
  await expect(confirmation(page)).toContainText("« AB-123-CD » n'est pas une référence enregistrée, mais l'immatriculation de 2 dossiers : 810MIA0001, AURMA0002.")
  await confirmation(page).getByRole('button', { name: 'Ouvrir 810MIA0001' }).click()
  await expect(page.locator('.wsRefInput')).toHaveValue('810MIA0001')
  await expect(page.locator('.wsTab')).toHaveCount(1)

  // In a new tab, the plate again; this time the broker goes on with a new dossier under it.
  await page.locator('.wsAddBtn').click()
  await app.saisirReference('ef456gh')
  await expect(confirmation(page)).toContainText("l'immatriculation du dossier 810MIA0001.")
  await confirmation(page).getByRole('button', { name: 'Autres façons de faire' }).click()
  await page.getByRole('menuitem', { name: /Nouveau dossier « EF456GH »/ }).click()
  await expect(page.locator('.wsRefInput')).toHaveValue('EF456GH')
  await expect(page.locator('.wsSaveStatus')).toHaveAttribute('data-state', 'saved')

  // A plain new reference asks nothing.
  await page.locator('.wsAddBtn').click()
  await app.saisirReference('zz999')
  await expect(page.locator('.wsRefInput')).toHaveValue('ZZ999')
  await expect(confirmation(page)).toBeHidden()
})

test('deleting dossiers names them, closes their tab, and "Annuler" brings them back exactly', async ({ page, app }) => {
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await rechercher(page, 'AURMA0002')
  await champRecherche(page).press('Enter')
  await expect(page.locator('.wsRefInput')).toHaveValue('AURMA0002')
  await ouvrirPanneau(page)
  await lignes(page).locator('[aria-label="Choisir AURMA0002"]').check()
  await lignes(page).locator('[aria-label="Choisir CASSE0004"]').check()
  await panneau(page).getByRole('button', { name: 'Supprimer (2)' }).click()
  await expect(confirmation(page)).toContainText('Supprimer les 2 dossiers AURMA0002, CASSE0004 de ce poste ?')
  await expect(confirmation(page)).toContainText('Les onglets ouverts de ces dossiers seront fermés.')
  await confirmation(page).getByRole('button', { name: 'Supprimer' }).click()
  await expect(lignes(page)).toHaveCount(2)
  await expect(page.locator('.wsTab')).toHaveCount(1)
  await expect(page.locator('.wsRefInput')).toHaveValue('')
  expect(Object.keys(await dossiersStockes(page)).sort()).toEqual([cle('810MIA0001'), cle('MOTALL0003')])

  await expect(page.locator('.annulationToast')).toContainText('2 dossiers supprimés')
  await page.locator('.annulationToast').getByRole('button', { name: 'Annuler' }).click()
  await expect(page.locator('.annulationToast')).toHaveText('2 dossiers rétablis.')
  await expect(lignes(page)).toHaveCount(4)
  expect(await dossiersStockes(page)).toEqual(dossiersPlantes())
})

test('a dossier open with a save pending is named, closed, and its retry writes nothing back', async ({ page, app }) => {
  await page.clock.install()
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await rechercher(page, 'MOTALL0003')
  await champRecherche(page).press('Enter')
  await app.refuserEcritures([CONTRATS_KEY])
  await page.locator('.commentInput').fill('Modification refusée')
  await page.locator('.commentInput').blur()
  await page.clock.runFor(1_000)
  await expect(page.locator('.wsSaveStatus')).toHaveAttribute('data-state', 'error')
  await app.refuserEcritures([])

  await ouvrirPanneau(page)
  await rechercher(page, 'MOTALL0003')
  await panneau(page).getByRole('button', { name: 'Supprimer' }).click()
  await expect(confirmation(page)).toContainText('Les modifications non sauvegardées de MOTALL0003 seront perdues.')
  await confirmation(page).getByRole('button', { name: 'Supprimer' }).click()
  await expect(page.locator('.wsTab')).toHaveCount(1)
  await expect(page.locator('.wsRefInput')).toHaveValue('')
  // The 5-second retry of the refused save would have written the dossier back.
  await page.clock.runFor(12_000)
  expect(Object.keys(await dossiersStockes(page))).not.toContain(cle('MOTALL0003'))
})

test('a deletion left alone cannot be taken back after its few seconds', async ({ page, app }) => {
  await page.clock.install()
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await rechercher(page, 'MOTALL')
  await panneau(page).getByRole('button', { name: 'Supprimer' }).click()
  await confirmation(page).getByRole('button', { name: 'Supprimer' }).click()
  await expect(page.locator('.annulationToast')).toContainText('1 dossier supprimé')
  await page.clock.runFor(12_000)
  await expect(page.locator('.annulationToast')).toBeHidden()
  expect(Object.keys(await dossiersStockes(page))).not.toContain(cle('MOTALL0003'))
})

test('a deletion is undone by keyboard alone, at least 10 s later and while pointed at, with its tab back', async ({ page, app }) => {
  await page.clock.install()
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await rechercher(page, 'MOTALL0003')
  await champRecherche(page).press('Enter')
  await expect(page.locator('.wsRefInput')).toHaveValue('MOTALL0003')
  await ouvrirPanneau(page)
  await rechercher(page, 'MOTALL0003')
  await panneau(page).getByRole('button', { name: 'Supprimer' }).focus()
  await page.keyboard.press('Enter')
  await confirmation(page).getByRole('button', { name: 'Supprimer' }).focus()
  await page.keyboard.press('Enter')
  const toast = page.locator('.annulationToast')
  const annuler = toast.getByRole('button', { name: 'Annuler' })
  await expect(toast).toContainText('1 dossier supprimé')
  await expect(page.locator('.wsRefInput')).toHaveValue('')
  // The undo takes the focus at once, and stays in the Tab round of the panel.
  await expect(annuler).toBeFocused()
  await page.keyboard.press('Tab')
  await expect(annuler).not.toBeFocused()
  await expect(panneau(page).locator(':focus')).toHaveCount(1)
  await page.keyboard.press('Shift+Tab')
  await expect(annuler).toBeFocused()
  await page.keyboard.press('Tab')
  await page.clock.runFor(10_500)
  await expect(toast).toContainText('1 dossier supprimé')
  // Pointed at, it waits.
  await toast.hover()
  await page.clock.runFor(60_000)
  await expect(annuler).toBeVisible()
  await page.keyboard.press('Shift+Tab')
  await page.keyboard.press('Control+z')
  await expect(toast).toHaveText('1 dossier rétabli.')
  expect(Object.keys(await dossiersStockes(page))).toContain(cle('MOTALL0003'))
  await expect(page.locator('.wsTab')).toHaveCount(1)
  await expect(page.locator('.wsRefInput')).toHaveValue('MOTALL0003')
})

async function enregistrerArchive(page: Page): Promise<{ nom: string; texte: string }> {
  const telechargement = page.waitForEvent('download')
  await panneau(page).locator('.dpEnregistrerArchive').click()
  const fichier = await telechargement
  return { nom: fichier.suggestedFilename(), texte: await readFile(await fichier.path(), 'utf8') }
}

async function choisirFichierRelu(page: Page, texte: string): Promise<void> {
  await panneau(page).locator('.dpFichier').setInputFiles({
    name: 'talvera-archive.json',
    mimeType: 'application/json',
    buffer: Buffer.from(texte),
  })
}

test('the archive removes the old dossiers only once the file read back is the one written', async ({ page, app }) => {
  // Not changed for 24 months on this day: the two oldest (the damaged one has no date).
  await page.clock.setFixedTime(new Date('2025-01-15T12:00:00Z'))
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await panneau(page).getByRole('button', { name: 'Archiver…' }).click()
  await expect(panneau(page).locator('.dpArchiveChoix').first()).toContainText('(2 dossiers)')
  const { nom, texte } = await enregistrerArchive(page)
  expect(nom).toMatch(/^talvera-archive-\d{4}-\d\d-\d\d\.json$/)
  const fichier = JSON.parse(texte)
  expect(Object.keys(fichier)).toEqual(['format', 'version', CONTRATS_KEY])
  expect(fichier).toMatchObject({ format: 'talvera-portable', version: 1 })
  expect(Object.keys(fichier[CONTRATS_KEY])).toEqual(['AURMA0002', 'MOTALL0003'])
  expect(JSON.stringify(fichier[CONTRATS_KEY].AURMA0002)).toBe(DOSSIERS[cle('AURMA0002')])
  // Written is not checked: nothing is removed yet.
  expect(await dossiersStockes(page)).toEqual(dossiersPlantes())

  // A file written in part (a refused or interrupted write) is not the archive: nothing goes.
  await choisirFichierRelu(page, texte.slice(0, -40))
  await expect(panneau(page).locator('.dpMessage')).toContainText("Le fichier lu n'est pas l'archive enregistrée")
  expect(await dossiersStockes(page)).toEqual(dossiersPlantes())

  await choisirFichierRelu(page, texte)
  await expect(panneau(page).locator('.dpMessage')).toHaveText('2 dossiers archivés et retirés de ce poste.')
  await expect(lignes(page)).toHaveCount(2)
  expect(Object.keys(await dossiersStockes(page)).sort()).toEqual([cle('810MIA0001'), cle('CASSE0004')])
  expect(await page.evaluate((k) => localStorage.getItem(k), CONFIG_KEY)).toBe('{"talvera":{}}')
})

test('an archive given up after its save dialog removes nothing', async ({ page, app }) => {
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await panneau(page).getByRole('button', { name: 'Archiver…' }).click()
  await enregistrerArchive(page)
  // The save dialog cancelled: the page cannot tell, so the broker has no file to pick and gives up.
  await panneau(page).getByRole('button', { name: 'Abandonner' }).click()
  await expect(panneau(page).locator('.dpMessage')).toHaveText("Archive abandonnée : aucun dossier n'a été retiré.")
  await panneau(page).getByRole('button', { name: 'Retour à la liste' }).click()
  await expect(lignes(page)).toHaveCount(4)
  expect(await dossiersStockes(page)).toEqual(dossiersPlantes())
})

test('a damaged dossier is archived as stored and an archive merge brings it back, keeping the rest', async ({ page, app }) => {
  await app.planterCas(DOSSIERS)
  await ouvrirPanneau(page)
  await lignes(page).locator('[aria-label="Choisir CASSE0004"]').check()
  await lignes(page).locator('[aria-label="Choisir MOTALL0003"]').check()
  await panneau(page).getByRole('button', { name: 'Archiver…' }).click()
  await panneau(page).getByText('La sélection (2 dossiers)').click()
  const { texte } = await enregistrerArchive(page)
  expect(JSON.parse(texte)[CONTRATS_KEY].CASSE0004).toBe(DOSSIERS[cle('CASSE0004')])
  await choisirFichierRelu(page, texte)
  await expect(panneau(page).locator('.dpMessage')).toHaveText('2 dossiers archivés et retirés de ce poste.')
  await panneau(page).locator('.dpFermer').click()

  // The merge adds the archived ones back beside those stored.
  await page.locator('.tpEntete').getByRole('button', { name: 'Paramètres' }).click()
  await page.locator('.tpParamNav').getByRole('button', { name: 'Données locales' }).click()
  await page.locator('.tpFichierArchive').setInputFiles({
    name: 'talvera-archive.json',
    mimeType: 'application/json',
    buffer: Buffer.from(texte),
  })
  await expect(confirmation(page)).toContainText('Ajouter les 2 dossier(s) de ce fichier ?')
  await confirmation(page).getByRole('button', { name: 'Ajouter' }).click()
  await expect(page.locator('.tpToast')).toHaveText('2 dossier(s) ajouté(s)')
  const stockes = await dossiersStockes(page)
  expect(stockes[cle('CASSE0004')]).toBe(DOSSIERS[cle('CASSE0004')])
  expect(stockes[cle('MOTALL0003')]).toBe(DOSSIERS[cle('MOTALL0003')])
  expect(Object.keys(stockes).sort()).toEqual(
    [cle('810MIA0001'), cle('AURMA0002'), cle('CASSE0004'), cle('MOTALL0003')],
  )
})

test('a nearly full storage shows its gauge and the header offers the archive', async ({ page, app }) => {
  // Some 4.75 million characters of other data: over 90 % of the storage.
  await app.planterCas({ ...DOSSIERS, solvik_calc_historique: JSON.stringify(['x'.repeat(4_750_000)]) })
  await expect(page.locator('.tpEntete')).toContainText('Stockage presque plein', { timeout: 5_000 })
  await page.locator('.tpEntete').getByRole('button', { name: "Archiver d'anciens dossiers" }).click()
  await expect(panneau(page).locator('.dpEnregistrerArchive')).toBeVisible()
  await panneau(page).locator('.dpFermer').click()
  await page.locator('.tpEntete').getByRole('button', { name: 'Paramètres' }).click()
  await page.locator('.tpParamNav').getByRole('button', { name: 'Données locales' }).click()
  await expect(page.locator('.jsJauge')).toContainText('4 dossiers enregistrés')
  await expect(page.locator('.jsJauge')).toContainText('% du stockage utilisé')
  const part = Number(await page.locator('.jsBarre').getAttribute('aria-valuenow'))
  expect(part).toBeGreaterThanOrEqual(91)
})
