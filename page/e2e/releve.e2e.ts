import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { type Page } from '@playwright/test'
import { expect, test } from './fixtures'
import { pdfMinimal } from '../test/pdfMinimal'

// "Lire un relevé" in a real browser under the page's real security policy: the PDF library and
// its worker load from the page's own assets, a PDF becomes values with their source lines, and
// confirming fills the case in one step that one "Annuler" takes back.

const corpus = (nom: string) => join(import.meta.dirname, '../domain/releve/corpus', nom)

function surveillerPolitique(page: Page): string[] {
  const refus: string[] = []
  page.on('console', (m) => {
    if (/Content Security Policy|Refused to/i.test(m.text())) refus.push(m.text())
  })
  page.on('pageerror', (e) => refus.push(e.message))
  return refus
}

async function ouvrirDialogue(page: Page): Promise<void> {
  await page.keyboard.press('Control+Shift+O')
  await expect(page.getByRole('dialog', { name: 'Lire un relevé' })).toBeVisible()
}

test('a picked PDF is read through the worker and fills the case; Annuler takes it all back', async ({ page, app }) => {
  const refus = surveillerPolitique(page)
  const workers: string[] = []
  page.on('worker', (w) => workers.push(w.url()))
  await app.ouvrir()
  await ouvrirDialogue(page)
  await page.locator('.releveFichier').setInputFiles(corpus('02-modele-europeen-deux-vehicules.pdf'))
  await expect(page.locator('.releveDocuments')).toContainText('34 valeurs lues')
  const ligne = page.locator('.releveLigne', { hasText: 'Période 1 · Début' })
  await expect(ligne.locator('input[type="text"]')).toHaveValue('01/06/2018')
  await expect(ligne.locator('.releveSource')).toContainText('01/06/2018 14/11/2022 DX-310-PM Skoda Octavia'.split(' ')[0])
  expect(workers.some((u) => /\/_kesto\/[^/]+\.mjs$/.test(u))).toBe(true)

  await page.keyboard.press('Control+Enter')
  await expect(page.getByRole('dialog', { name: 'Lire un relevé' })).toHaveCount(0)
  const debut = page.locator('.pRow').first().locator('input').first()
  await expect(debut).toHaveValue('01/06/2018')
  await expect(page.locator('.sinLigne')).toHaveCount(3)
  await expect(page.locator('.annulationToast, [role="status"]').filter({ hasText: 'Relevé importé' })).toBeVisible()

  await page.locator('body').click({ position: { x: 5, y: 300 } })
  await page.keyboard.press('Control+Z')
  await expect(debut).toHaveValue('')
  await expect(page.locator('.sinLigne')).toHaveCount(0)
  expect(refus).toEqual([])
})

test('a dropped PDF opens the dialog; pasted text is read too, uncertain values first', async ({ page, app }) => {
  await app.ouvrir()
  const donnees = [...readFileSync(corpus('06-certificat-deux-colonnes.pdf'))]
  await page.evaluate((octets) => {
    const transfert = new DataTransfer()
    transfert.items.add(new File([new Uint8Array(octets)], 'releve.pdf', { type: 'application/pdf' }))
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfert, bubbles: true, cancelable: true }))
  }, donnees)
  await expect(page.locator('.releveDocuments')).toContainText('releve.pdf : 21 valeurs lues, dont 1 à vérifier')
  await expect(page.locator('.releveLigne').first()).toHaveClass(/incertaine/)

  await page.locator('.releveColle').fill(readFileSync(corpus('13-courriel-colle.txt'), 'utf8'))
  await page.getByRole('button', { name: 'Lire le texte' }).click()
  await expect(page.locator('.releveDocuments')).toContainText('Texte collé : 20 valeurs lues')
  await expect(page.locator('.releveAlertes')).toContainText('Contrat résilié pour non-paiement le 31/12/2025 (Boréal Assurances)')
  // A claim left out is named before the broker confirms.
  await page.locator('.releveLigne', { hasText: 'Sinistre 1 · Date' }).last().getByRole('checkbox').uncheck()
  await expect(page.locator('.releveAlertes')).toContainText('1 sinistre du relevé non repris dans le dossier : 05/05/2023 Bris de glace')
})

test('a PDF without text and a damaged one each say so, and the case stays as it was', async ({ page, app }) => {
  await app.ouvrir()
  await ouvrirDialogue(page)
  await page.locator('.releveFichier').setInputFiles([
    { name: 'scan.pdf', mimeType: 'application/pdf', buffer: Buffer.from(pdfMinimal({ pages: [[]] })) },
    { name: 'abime.pdf', mimeType: 'application/pdf', buffer: readFileSync(corpus('03-lettre-simple.pdf')).subarray(0, 900) },
  ])
  await expect(page.locator('.releveDocuments')).toContainText('scan.pdf : document scanné : pas de texte lisible — collez le texte ou saisissez-le')
  await expect(page.locator('.releveDocuments')).toContainText("abime.pdf : PDF endommagé ou illisible : rien n'a été lu")
  await expect(page.getByRole('button', { name: 'Remplir le dossier' })).toBeDisabled()
  await page.keyboard.press('Escape')
  await expect(page.getByRole('dialog', { name: 'Lire un relevé' })).toHaveCount(0)
  expect(await page.evaluate(() => Object.keys(localStorage).filter((k) => /contrats|ws_local/.test(k)).map((k) => localStorage.getItem(k)).join(''))).not.toContain('01/04/2019')
})

test('a value typed in the case that the RI contradicts is kept unless the broker chooses the RI', async ({ page, app }) => {
  await app.ouvrir()
  await app.saisirReference('810MIA777')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  const crm = page
    .locator('.wsValidationSide .wsValField:visible')
    .filter({ has: page.locator('.wsValLabel', { hasText: /^CRM déclaré$/ }) })
    .locator('input')
  await crm.fill('0.95')
  await crm.press('Tab')
  await ouvrirDialogue(page)
  await page.locator('.releveFichier').setInputFiles(corpus('01-modele-europeen.pdf'))
  const conflit = page.locator('.releveConflit', { hasText: 'CRM déclaré' })
  await expect(conflit).toContainText('CRM déclaré : garder « 0.95 » ou remplacer par « 0.85 »')
  await expect(conflit).not.toContainText('crm_declare')
  await page.keyboard.press('Control+Enter')
  await expect(crm).toHaveValue('0.95')

  await ouvrirDialogue(page)
  await page.locator('.releveFichier').setInputFiles(corpus('01-modele-europeen.pdf'))
  await expect(page.locator('.releveResume')).toContainText('0 période(s), 0 sinistre(s)')
  await page.locator('.releveConflit', { hasText: 'CRM déclaré' }).getByRole('checkbox').check()
  await page.keyboard.press('Control+Enter')
  await expect(crm).toHaveValue('0.85')
})

test('"Lire un relevé" opens from the empty case screen and from the actions menu, on an empty case too', async ({ page, app }) => {
  await app.ouvrir()
  const dialogue = page.getByRole('dialog', { name: 'Lire un relevé' })
  const indice = page.locator('.wsPlaceholder')
  await expect(indice).toContainText('Lire un relevé')
  await indice.getByRole('button', { name: 'Lire un relevé' }).click()
  await expect(dialogue).toBeVisible()
  await page.locator('.releveFichier').setInputFiles(corpus('01-modele-europeen.pdf'))
  await expect(page.locator('.releveDocuments')).toContainText('valeurs lues')
  await page.keyboard.press('Control+Enter')
  await expect(dialogue).toHaveCount(0)
  await expect(page.locator('.wsPlaceholder')).toHaveCount(0)
  await expect(page.locator('.pRow').first().locator('input').first()).not.toHaveValue('')

  await page.getByRole('button', { name: 'Actions' }).click()
  await page.getByRole('menuitem', { name: 'Lire un relevé' }).click()
  await expect(page.getByRole('menu')).toHaveCount(0)
  await expect(dialogue).toBeVisible()
  await page.keyboard.press('Escape')
  await expect(dialogue).toHaveCount(0)
})

test('after the import, the validation column warns of an RI too old and of a termination for non-payment; Annuler takes the warnings back', async ({ page, app }) => {
  await app.ouvrir()
  await page.locator('.wsDateInput').fill('01/09/2026')
  await page.locator('.wsDateInput').press('Enter')
  await ouvrirDialogue(page)
  await page.locator('.releveFichier').setInputFiles(corpus('04-lettre-non-paiement.pdf'))
  await expect(page.locator('.releveDocuments')).toContainText('valeurs lues')
  await page.keyboard.press('Control+Enter')
  await expect(page.getByRole('dialog', { name: 'Lire un relevé' })).toHaveCount(0)
  const crm = page
    .locator('.wsValidationSide .wsValField:visible')
    .filter({ has: page.locator('.wsValLabel', { hasText: /^CRM déclaré$/ }) })
  const badge = crm.locator('.wsVigilBadge-amber')
  await expect(badge).toHaveAttribute('aria-label', /Relevé arrêté au 20\/04\/2026, plus de 3 mois avant la date d'effet/)
  await expect(badge).toHaveAttribute('aria-label', /Contrat résilié pour non-paiement le 04\/02\/2025 \(Cap Horizon Assurances\)/)
  // A later effective date that the RI still covers: the age warning goes, the termination stays.
  await page.locator('.wsDateInput').fill('01/07/2026')
  await page.locator('.wsDateInput').press('Enter')
  await expect(badge).not.toHaveAttribute('aria-label', /Relevé arrêté/)
  await expect(badge).toHaveAttribute('aria-label', /Contrat résilié pour non-paiement/)

  await page.locator('body').click({ position: { x: 5, y: 300 } })
  await page.keyboard.press('Control+Z')
  await expect(crm.locator('.wsVigilBadge')).toHaveCount(0)
})
