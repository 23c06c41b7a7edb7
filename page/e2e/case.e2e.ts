import { expect, test, type Page } from '@playwright/test'

// A broker at work on one case: the header, the periods typed by keyboard,
// sorting, claims, the comment, and everything found again after a reload.

const lignes = (page: Page) => page.locator('.pRow')
const champ = (page: Page, ligne: number, classe: string) => lignes(page).nth(ligne).locator(classe)

async function tab(page: Page, fois: number): Promise<void> {
  for (let i = 0; i < fois; i++) await page.keyboard.press('Tab')
}

// Types one period from its start field with the keyboard only.
async function saisirPeriode(page: Page, ligne: number, debut: string, fin: string, echeance: string, immat: string, note: string) {
  await champ(page, ligne, '.pDebut').focus()
  await page.keyboard.type(debut)
  await tab(page, 1)
  await page.keyboard.type(fin)
  await tab(page, 1)
  await page.keyboard.type(echeance)
  await tab(page, 1)
  await page.keyboard.type(immat)
  await tab(page, 1)
  await page.keyboard.type(note)
  await page.keyboard.press('Enter')
}

test('a whole case typed by keyboard comes back after a reload', async ({ page }) => {
  await page.goto('/')
  await expect(page.locator('.wsPlaceholder')).toContainText('Saisissez une référence contrat')
  const reference = page.locator('.wsRefInput')
  await reference.fill('810mia1234')
  await reference.press('Enter')
  await expect(reference).toHaveValue('810MIA1234')
  await expect(page.locator('.wsCompagnieLabel')).toHaveText('CMAM RS')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')

  const date = page.locator('.wsDateInput')
  await date.fill('31/02/2025')
  await date.press('Enter')
  await expect(date).toHaveClass(/err/)
  await date.fill('010325')
  await date.press('Enter')
  await expect(date).toHaveValue('01/03/2025')
  await expect(date).not.toHaveClass(/err/)

  await saisirPeriode(page, 0, '010122', '31/12/2022', '1/1', 'ab 123 cd', 'AXA')
  await saisirPeriode(page, 1, '01/01/2020', '010721', '15.01.2020', 'ef123gh', 'MAAF')
  await saisirPeriode(page, 2, '01/01/2023', '01/01/2025', '0101', 'AB-123-CD', 'AXA 2')
  await expect(champ(page, 0, '.pDebut')).toHaveValue('01/01/2022')
  await expect(champ(page, 0, '.pImmatInput')).toHaveValue('AB-123-CD')
  await expect(champ(page, 1, '.pEcheance')).toHaveValue('15/01')
  await expect(lignes(page).locator('.pMois')).toHaveText(['12', '18', '24', '', '', '', '', '', '', ''])
  await expect(lignes(page).nth(1).locator('.wsMoisVal')).toHaveAttribute('data-tip', '1 an, 6 mois')

  await page.locator('.pTh-debut').click()
  await expect(lignes(page).locator('.pIndicatif').first()).toHaveValue('MAAF')
  await page.locator('.pTh-debut').click()
  await expect(lignes(page).locator('.pIndicatif').first()).toHaveValue('AXA 2')
  await expect(lignes(page).nth(3).locator('.pDebut')).toHaveValue('')

  await page.getByRole('button', { name: /Étendre/ }).click()
  await expect(lignes(page)).toHaveCount(20)

  const commentaire = page.locator('.commentInput')
  await commentaire.fill('MV // reste ok')
  await commentaire.blur()
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')

  await page.reload()
  await expect(page.locator('.wsRefInput')).toHaveValue('810MIA1234')
  await expect(page.locator('.wsDateInput')).toHaveValue('01/03/2025')
  await expect(lignes(page)).toHaveCount(20)
  await expect(lignes(page).locator('.pIndicatif').first()).toHaveValue('AXA 2')
  await expect(lignes(page).locator('.pMois').first()).toHaveText('24')
  await expect(page.locator('.commentInput')).toHaveValue('MV // reste ok')
})

test('a period typed in a new case survives a reload', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsDateInput').fill('01/03/2025')
  await page.locator('.wsDateInput').press('Enter')
  await saisirPeriode(page, 0, '01/01/2022', '01/01/2023', '', '', 'Nouveau')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé localement')
  await page.reload()
  await expect(champ(page, 0, '.pDebut')).toHaveValue('01/01/2022')
  await expect(champ(page, 0, '.pIndicatif')).toHaveValue('Nouveau')
})

test('the same reference typed in a second tab lands on the first', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsRefInput').fill('AB123')
  await page.locator('.wsRefInput').press('Enter')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await page.locator('.wsAddBtn').click()
  await expect(page.locator('.wsTab')).toHaveCount(2)
  await page.locator('.wsRefInput').fill('ab123')
  await page.locator('.wsRefInput').press('Enter')
  await expect(page.locator('.wsTab').nth(0)).toHaveClass(/active/)
  await expect(page.locator('.wsRefInput')).toHaveValue('AB123')
  await page.locator('.wsTab').nth(1).click()
  await expect(page.locator('.wsRefInput')).toHaveValue('')
  await expect(page.locator('.wsPlaceholder')).toBeVisible()
})

test('claims are added and withdrawn, and a new case holding only a claim asks before closing', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsAddBtn').click()
  await page.locator('.wsDateInput').fill('01/03/2025')
  await page.locator('.wsDateInput').press('Enter')
  const formulaire = page.locator('.sinForm').first()
  await formulaire.locator('.sinType').selectOption('Matériel')
  await formulaire.locator('.sinResp').selectOption('50%')
  await formulaire.locator('.sinDate').fill('150624')
  await formulaire.locator('.sinDate').press('Enter')
  await expect(formulaire.locator('.sinDate')).toHaveValue('15/06/2024')
  await formulaire.locator('.sinAdd').click()
  await formulaire.locator('.sinType').selectOption('Vol')
  await expect(formulaire.locator('.sinResp')).toBeHidden()
  await formulaire.locator('.sinWithdraw').click()
  await expect(formulaire.locator('.sinLigne')).toHaveCount(2)
  await expect(formulaire.locator('.sinLigne').nth(0)).toContainText('15/06/2024')
  await expect(formulaire.locator('.sinLigne').nth(0)).toContainText('50%')
  await expect(formulaire.locator('.sinLigne').nth(1)).toContainText('à retirer')

  // Only the claims remain: the date goes, the case still holds input.
  await page.locator('.wsDateInput').fill('')
  await page.locator('.wsDateInput').press('Enter')
  await page.locator('.wsTab').nth(1).locator('.wsTabClose').click()
  await expect(page.locator('.wsModalTitle')).toHaveText('Fermer cet espace ?')
})

test('a quick save never shows "Non sauvegardé"; a failed save shows its state at once', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsRefInput').fill('RAPIDE1')
  await page.locator('.wsRefInput').press('Enter')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await page.evaluate(() => {
    const vus: string[] = []
    ;(window as unknown as { libellesVus: string[] }).libellesVus = vus
    const label = document.querySelector('.wsSaveLabel') as HTMLElement
    new MutationObserver(() => vus.push(label.textContent ?? '')).observe(label, { childList: true, characterData: true, subtree: true })
  })
  await page.locator('.wsDateInput').fill('01/03/2025')
  await page.locator('.wsDateInput').press('Enter')
  await saisirPeriode(page, 0, '01/01/2022', '01/01/2023', '', '', 'AXA')
  await page.waitForTimeout(900)
  expect(await page.evaluate(() => (window as unknown as { libellesVus: string[] }).libellesVus)).not.toContain('Non sauvegardé')

  await page.evaluate(() => {
    const origine = Storage.prototype.setItem
    Storage.prototype.setItem = function (k: string, v: string) {
      if (k.startsWith('talvera_portable_contrat_v2:')) throw new DOMException('plein', 'QuotaExceededError')
      return origine.call(this, k, v)
    }
  })
  await champ(page, 0, '.pIndicatif').fill('MAAF')
  await champ(page, 0, '.pIndicatif').press('Enter')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Échec — réessai…')
})
