import { type Locator, type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// "Détail du calcul" in the browser: reached from the coefficient with the keyboard, opened and
// closed with Enter, and following the case while open.

function ligne(page: Page, label: string): Locator {
  return page
    .locator('.wsValidationSide .wsValField:visible')
    .filter({ has: page.locator('.wsValLabel', { hasText: new RegExp(`^${label}$`) }) })
}

async function saisir(champ: Locator, texte: string): Promise<void> {
  await champ.fill(texte)
  await champ.press('Tab')
}

test('the detail under the coefficient opens with Enter from the keyboard and follows the claims', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsDateInput').fill('01/09/2024')
  await page.locator('.wsDateInput').press('Enter')
  const row = page.locator('.pRow').nth(0)
  await saisir(row.locator('.pDebut'), '01/09/2019')
  await saisir(row.locator('.pFin'), '31/08/2024')
  await saisir(row.locator('.pEcheance'), '01/09')
  await saisir(ligne(page, 'Permis').locator('input'), '15/03/2014')

  const bouton = page.locator('.wsValidationSide button.wsDetailBouton')
  await expect(bouton).toHaveText('▸Détail du calcul')
  await expect(page.locator('.wsDetailTable')).toHaveCount(0)
  // the next stop after the coefficient
  await ligne(page, 'CRM déclaré').locator('input').fill('0.57')
  await ligne(page, 'CRM déclaré').locator('input').press('Tab')
  await expect(bouton).toBeFocused()
  await page.keyboard.press('Enter')
  await expect(bouton).toHaveAttribute('aria-expanded', 'true')
  await expect(page.locator('.wsDetailTable tr.wsDetailLigne')).toHaveCount(10)
  await expect(page.locator('.wsDetailMinimum')).toHaveText('Coefficient minimum atteignable : 0,57 (10 ans pleins de permis)')

  const formulaire = page.locator('.wsValidationSide .sinForm')
  await formulaire.locator('.sinType').selectOption('Matériel')
  await formulaire.locator('.sinResp').selectOption('100%')
  await formulaire.locator('.sinDate').fill('10/07/2022')
  await formulaire.locator('.sinAdd').click()
  await expect(page.locator('.wsDetailTable tbody').nth(9).locator('.wsDetailSinistre')).toHaveText('Mat 100% 10/07/2022')
  await expect(page.locator('.wsDetailMinimum')).toHaveText('Coefficient minimum atteignable : 0,75 (10 ans pleins de permis)')

  await bouton.focus()
  await page.keyboard.press('Enter')
  await expect(bouton).toHaveAttribute('aria-expanded', 'false')
  await expect(page.locator('.wsDetailTable')).toHaveCount(0)
})
