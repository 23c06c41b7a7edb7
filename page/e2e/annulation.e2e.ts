import { type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// A claim deleted or a period row cleared by one click comes back with "Annuler" (or Ctrl+Z while
// the offer shows), exactly as it was, and is saved again.

const toast = (page: Page) => page.locator('.annulationToast')

async function dossierAvecHistoire(page: Page, app: { saisirReference(r: string): Promise<void> }): Promise<void> {
  await page.goto('/')
  await app.saisirReference('AB123')
  await page.locator('.wsDateInput').fill('01/09/2024')
  await page.locator('.wsDateInput').press('Enter')
  const rang = page.locator('.pRow').nth(1)
  for (const [classe, texte] of [['.pDebut', '01/09/2021'], ['.pFin', '31/08/2024'], ['.pEcheance', '01/09'], ['.pImmatInput', 'AB-123-CD'], ['.pIndicatif', 'AXA']]) {
    await rang.locator(classe).fill(texte)
    await rang.locator(classe).press('Tab')
  }
  const formulaire = page.locator('.wsValidationSide .sinForm')
  for (const [type, date] of [['Vol', '05/10/2022'], ['Bris de glace', '12/03/2023']]) {
    await formulaire.locator('.sinType').selectOption(type)
    await formulaire.locator('.sinDate').fill(date)
    await formulaire.locator('.sinAdd').click()
  }
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
}

test('a deleted claim comes back with "Annuler", in its place, and stays after a reload', async ({ page, app }) => {
  await dossierAvecHistoire(page, app)
  const lignes = page.locator('.wsValidationSide .sinLigne')
  await expect(lignes).toHaveCount(2)
  await lignes.first().locator('.sinDel').click()
  await expect(lignes).toHaveCount(1)
  await expect(toast(page)).toContainText('Sinistre supprimé')

  await toast(page).getByRole('button', { name: 'Annuler' }).click()
  await expect(toast(page)).toBeHidden()
  await expect(lignes).toHaveCount(2)
  await expect(lignes.first()).toContainText('05/10/2022')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await page.reload()
  await expect(lignes).toHaveCount(2)
  await expect(lignes.first()).toContainText('Vol')
})

test('a cleared period row comes back with Ctrl+Z while the offer shows', async ({ page, app }) => {
  await dossierAvecHistoire(page, app)
  const rang = page.locator('.pRow').nth(1)
  await rang.hover()
  await rang.locator('.pClearBtn').click()
  await expect(rang.locator('.pDebut')).toHaveValue('')
  await expect(toast(page)).toContainText('Ligne effacée')

  await page.keyboard.press('Control+z')
  await expect(toast(page)).toBeHidden()
  await expect(rang.locator('.pDebut')).toHaveValue('01/09/2021')
  await expect(rang.locator('.pIndicatif')).toHaveValue('AXA')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await page.reload()
  await expect(rang.locator('.pImmatInput')).toHaveValue('AB-123-CD')
  await expect(rang.locator('.pFin')).toHaveValue('31/08/2024')
})

test('the offer to undo goes away after a few seconds', async ({ page, app }) => {
  await dossierAvecHistoire(page, app)
  await page.locator('.wsValidationSide .sinLigne').first().locator('.sinDel').click()
  await expect(toast(page)).toBeVisible()
  await page.waitForTimeout(2000)
  await expect(toast(page)).toBeVisible()
  await expect(toast(page)).toBeHidden({ timeout: 10_000 })
  await page.keyboard.press('Control+z')
  await expect(page.locator('.wsValidationSide .sinLigne')).toHaveCount(1)
})

test('Tab from the note of a row goes on to the next row, not to its clear button', async ({ page, app }) => {
  await dossierAvecHistoire(page, app)
  await page.locator('.pRow').nth(1).locator('.pIndicatif').focus()
  await page.keyboard.press('Tab')
  await expect(page.locator('.pRow').nth(1).locator('.pClearBtn')).not.toBeFocused()
  // The type button is out of the Tab order (Alt+A / Alt+M set the type): the next row starts at its start date.
  await expect(page.locator('.pRow').nth(2).locator('.pDebut')).toBeFocused()
})
