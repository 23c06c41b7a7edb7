import { type Page } from '@playwright/test'
import { CONTRATS_KEY } from '../stores/contrats'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'
import { WS_LIST_KEY } from '../workspace/workspaceTypes'
import { expect, test } from './fixtures'
import { readFile } from 'node:fs/promises'

// The settings dialog in a real browser: the backup holds what was typed a moment ago, a restore
// lands on exactly the restored data after its reload, a cancelled restore changes nothing, and
// the delivered rules come back on reset.

const CONFIG_KEY = 'talvera_portable_config_v1'
const LIST_KEY = WS_LIST_KEY

const onglets = (page: Page) => page.locator('.wsTab')
const dialogue = (page: Page) => page.locator('.tpParam')
const confirmation = (page: Page) => page.locator('.cd')
const etat = (page: Page) => page.locator('.wsSaveStatus')
const commentaire = (page: Page) => page.locator('.commentInput')

async function ouvrirParametres(page: Page, section?: string): Promise<void> {
  await page.locator('.tpEntete').getByRole('button', { name: 'Paramètres' }).click()
  await expect(dialogue(page)).toBeVisible()
  if (section) await dialogue(page).locator('.tpParamNav').getByRole('button', { name: section }).click()
}

async function saisirReference(page: Page, reference: string): Promise<void> {
  const champ = page.locator('.wsRefInput')
  await champ.fill(reference)
  await champ.press('Enter')
  await expect(etat(page)).toHaveAttribute('data-state', 'saved')
}

async function saisirDateEffet(page: Page, date: string): Promise<void> {
  await page.locator('.wsDateInput').fill(date)
  await page.locator('.wsDateInput').press('Enter')
}

async function exporter(page: Page): Promise<{ nom: string; texte: string }> {
  const telechargement = page.waitForEvent('download')
  await dialogue(page).getByRole('button', { name: 'Exporter une sauvegarde' }).click()
  const fichier = await telechargement
  const texte = await readFile(await fichier.path(), 'utf8')
  await expect(dialogue(page).locator('.tpToast')).toHaveText('Sauvegarde exportée')
  return { nom: fichier.suggestedFilename(), texte }
}

// The stored keys, and under DOSSIERS the dossier keys gathered as one map by reference (the
// shape of the backup's contracts) in JSON text.
const DOSSIERS = 'dossiers'

async function stockage(page: Page): Promise<Record<string, string | null>> {
  return page.evaluate(
    ([cles, prefixe, nom]) => {
      const dossiers: Record<string, unknown> = {}
      for (let i = 0; i < localStorage.length; i++) {
        const cle = localStorage.key(i)
        if (cle?.startsWith(prefixe)) dossiers[cle.slice(prefixe.length)] = JSON.parse(localStorage.getItem(cle)!)
      }
      const lues = Object.fromEntries(cles.map((c) => [c, localStorage.getItem(c)]))
      return { ...lues, [nom]: JSON.stringify(dossiers) }
    },
    [[CONFIG_KEY, CONTRATS_KEY, LIST_KEY], CONTRAT_KEY_PREFIX, DOSSIERS] as const,
  )
}

async function choisirFichier(page: Page, texte: string): Promise<void> {
  await dialogue(page).locator('.tpFichier').setInputFiles({
    name: 'talvera-sauvegarde.json',
    mimeType: 'application/json',
    buffer: Buffer.from(texte),
  })
}

test('the export holds what was typed a moment ago but is not stored yet', async ({ page, app }) => {
  // The page's timers stand still, so the 5-second retry of a failed save cannot run before the export.
  await page.clock.install()
  await app.ouvrir()
  await saisirDateEffet(page, '01/03/2025')
  await page.locator('.wsAddBtn').click()
  await saisirReference(page, 'ab123')
  // A dossier whose save was refused: its content waits in memory for the retry.
  await app.refuserEcritures([CONTRATS_KEY])
  await commentaire(page).fill('Relevé reçu le 3 mars')
  await commentaire(page).blur()
  await expect(etat(page)).toHaveAttribute('data-state', 'error')
  // A new case whose period did not reach the stored list.
  await onglets(page).nth(0).click()
  await app.refuserEcritures([LIST_KEY])
  await page.locator('.pRow').nth(0).locator('.pDebut').fill('01/01/2022')
  await page.locator('.pRow').nth(0).locator('.pDebut').press('Enter')
  await page.locator('.pRow').nth(0).locator('.pFin').fill('31/12/2023')
  await page.locator('.pRow').nth(0).locator('.pFin').press('Enter')
  await app.refuserEcritures([])

  await ouvrirParametres(page, 'Données locales')
  const { nom, texte } = await exporter(page)

  const jour = new Date(await page.evaluate(() => Date.now())).toISOString().slice(0, 10)
  expect(nom).toBe(`talvera-sauvegarde-${jour}.json`)
  expect(texte.startsWith('{\n  "format": "talvera-portable",\n  "version": 1,')).toBe(true)
  const fichier = JSON.parse(texte)
  expect(Object.keys(fichier)).toEqual(['format', 'version', CONTRATS_KEY, LIST_KEY])
  expect(fichier[CONTRATS_KEY].AB123.data.commentaire).toBe('Relevé reçu le 3 mars')
  expect(fichier[LIST_KEY].workspaces[0].localData.periodes[0]).toMatchObject({ debut: '01/01/2022', fin: '31/12/2023' })
})

test('with a full storage the export still holds the work that could not be stored', async ({ page, app }) => {
  await app.ouvrir()
  await saisirDateEffet(page, '01/03/2025')
  await page.locator('.wsAddBtn').click()
  await saisirReference(page, 'ab123')
  await app.refuserEcritures([CONTRATS_KEY, LIST_KEY])
  await commentaire(page).fill('Relevé reçu le 3 mars')
  await commentaire(page).blur()
  await expect(etat(page)).toHaveAttribute('data-state', 'error')
  await onglets(page).nth(0).click()
  await page.locator('.pRow').nth(0).locator('.pDebut').fill('01/01/2022')
  await page.locator('.pRow').nth(0).locator('.pDebut').press('Enter')

  await ouvrirParametres(page, 'Données locales')
  const fichier = JSON.parse((await exporter(page)).texte)
  const [nouvelle, dossier] = fichier[LIST_KEY].workspaces
  expect(nouvelle.localData.periodes[0].debut).toBe('01/01/2022')
  expect(dossier).toMatchObject({ ref: 'AB123', pendingData: { commentaire: 'Relevé reçu le 3 mars' } })
})

test('a restore with three tabs open lands on exactly the restored data after the reload', async ({ page, app }) => {
  await app.ouvrir()
  await saisirReference(page, 'zz900')
  await commentaire(page).fill('Dossier de la sauvegarde')
  await commentaire(page).blur()
  await expect(etat(page)).toHaveAttribute('data-state', 'saved')
  await ouvrirParametres(page, 'Données locales')
  const { texte } = await exporter(page)
  await dialogue(page).locator('.tpFermer').click()

  // Another day's work: a new case, another dossier, and an edit of the first one that could not
  // be saved yet (its retry is pending).
  await page.locator('.wsAddBtn').click()
  await saisirDateEffet(page, '01/03/2025')
  await expect(etat(page)).toHaveAttribute('data-state', 'local')
  await page.locator('.wsAddBtn').click()
  await saisirReference(page, 'cd456')
  await expect(onglets(page)).toHaveCount(3)
  await onglets(page).nth(0).click()
  await app.refuserEcritures([CONTRATS_KEY])
  await commentaire(page).fill('Modification en cours')
  await commentaire(page).blur()
  await expect(etat(page)).toHaveAttribute('data-state', 'error')
  await app.refuserEcritures([])

  await ouvrirParametres(page, 'Données locales')
  await choisirFichier(page, texte)
  await expect(confirmation(page)).toContainText('Les dossiers et paramètres locaux actuels seront remplacés. Continuer ?')
  const rechargement = page.waitForEvent('load')
  await confirmation(page).getByRole('button', { name: 'Restaurer' }).click()
  await rechargement

  const sauvegarde = JSON.parse(texte)
  await expect(onglets(page)).toHaveCount(1)
  await expect(onglets(page).locator('.wsTabRef')).toHaveText(['ZZ900'])
  await expect(commentaire(page)).toHaveValue('Dossier de la sauvegarde')
  const apres = await stockage(page)
  expect(JSON.parse(apres[DOSSIERS]!)).toEqual(sauvegarde[CONTRATS_KEY])
  expect(apres[CONFIG_KEY]).toBeNull()
  const liste = JSON.parse(apres[LIST_KEY]!)
  expect(liste.workspaces.map((w: { id: string; ref: string }) => [w.id, w.ref])).toEqual(
    sauvegarde[LIST_KEY].workspaces.map((w: { id: string; ref: string }) => [w.id, w.ref]),
  )

  // Nothing of the old tabs comes back at the next start either.
  await page.reload()
  await expect(onglets(page).locator('.wsTabRef')).toHaveText(['ZZ900'])
  await expect(commentaire(page)).toHaveValue('Dossier de la sauvegarde')
  expect(JSON.parse((await stockage(page))[DOSSIERS]!)).toEqual(sauvegarde[CONTRATS_KEY])
})

test('cancelling the restore, or a file of another version, changes nothing', async ({ page, app }) => {
  await app.ouvrir()
  await saisirReference(page, 'ab123')
  await ouvrirParametres(page, 'Données locales')
  const avant = await stockage(page)
  const autre = JSON.stringify({ format: 'talvera-portable', version: 1, [CONTRATS_KEY]: {} })

  await choisirFichier(page, autre)
  await confirmation(page).getByRole('button', { name: 'Annuler' }).click()
  await expect(confirmation(page)).toHaveCount(0)
  expect(await stockage(page)).toEqual(avant)

  await choisirFichier(page, JSON.stringify({ format: 'talvera-portable', version: '1', [CONTRATS_KEY]: {} }))
  await expect(dialogue(page).locator('.tpToast')).toHaveText(
    'Fichier de sauvegarde invalide : sauvegarde en version "1", seule la version 1 est lue.',
  )
  await expect(dialogue(page).locator('.tpToast')).toHaveClass(/erreur/)
  await expect(confirmation(page)).toHaveCount(0)
  expect(await stockage(page)).toEqual(avant)
  await expect(onglets(page).locator('.wsTabRef')).toHaveText(['AB123'])
})

test('rules are saved within their ranges, and the delivered values come back on reset', async ({ page, app }) => {
  await app.ouvrir()
  await ouvrirParametres(page)
  const champ = (nom: string) => dialogue(page).getByLabel(nom)
  await champ('Contrat auto (mois)').fill('48')
  await dialogue(page).getByRole('button', { name: /Frise et interruption/ }).click()
  await champ('Reliquat minimum (jours)').fill('150')
  await dialogue(page).getByRole('button', { name: 'Enregistrer les règles' }).click()
  await expect(dialogue(page).locator('.tpToast')).toHaveText('Règles enregistrées')
  await expect(champ('Reliquat minimum (jours)')).toHaveValue('15')
  expect(JSON.parse((await stockage(page))[CONFIG_KEY]!).talvera.ri_mois).toEqual({ auto: 48, moto: 24 })

  await dialogue(page).locator('.tpParamNav').getByRole('button', { name: 'Données locales' }).click()
  await dialogue(page).getByRole('button', { name: /Valeurs livrées/ }).click()
  await dialogue(page).getByRole('button', { name: 'Rétablir tous les paramètres' }).click()
  await confirmation(page).getByRole('button', { name: 'Rétablir' }).click()
  await expect(dialogue(page).locator('.tpToast')).toHaveText('Paramètres rétablis')
  expect((await stockage(page))[CONFIG_KEY]).toBe('{}')
  await dialogue(page).locator('.tpParamNav').getByRole('button', { name: 'Règles de calcul' }).click()
  await expect(champ('Contrat auto (mois)')).toHaveValue('36')
})

test('at 760 px or less the dialog is one column and the navigation a row', async ({ page, app }) => {
  await page.setViewportSize({ width: 740, height: 800 })
  await app.ouvrir()
  await ouvrirParametres(page, 'Produits distribués')
  const colonnes = await dialogue(page).locator('.tpParamCorps').evaluate((el) => getComputedStyle(el).gridTemplateColumns)
  expect(colonnes.split(' ')).toHaveLength(1)
  await expect(dialogue(page).locator('.tpProduitsEntete')).toBeHidden()
  const nav = await dialogue(page).locator('.tpParamNav').evaluate((el) => getComputedStyle(el).flexDirection)
  expect(nav).toBe('row')
})
