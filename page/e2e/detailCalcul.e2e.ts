import { expect, test } from './fixtures'
import { dateEffet, ligne, periode, saisir, sinistre } from './saisie'

// "Détail du calcul" in the browser: reached from the coefficient with the keyboard, opened and
// closed with Enter, and following the case while open.

test('the detail under the coefficient opens with Enter from the keyboard and follows the claims', async ({ page }) => {
  await page.goto('/')
  await dateEffet(page, '01/09/2024')
  await periode(page, 0, '01/09/2019', '31/08/2024', '01/09')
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
  await sinistre(formulaire, 'Matériel', '100%', '10/07/2022')
  await expect(page.locator('.wsDetailTable tbody').nth(9).locator('.wsDetailSinistre')).toHaveText(
    "Mat 100% 10/07/2022 — survenu moins de 2 mois avant l'échéance du 01/09/2022 : compté l'année suivante, à l'échéance du 01/09/2023",
  )
  await expect(page.locator('.wsDetailMinimum')).toHaveText('Coefficient minimum atteignable : 0,75 (10 ans pleins de permis)')

  await bouton.focus()
  await page.keyboard.press('Enter')
  await expect(bouton).toHaveAttribute('aria-expanded', 'false')
  await expect(page.locator('.wsDetailTable')).toHaveCount(0)
})

test('the "Tous déplacements" usage takes 7 % a year: 0,50 after 9 years is coherent, and the detail says which factors', async ({ page }) => {
  await page.goto('/')
  await dateEffet(page, '14/06/2024')
  await saisir(ligne(page, 'Permis').locator('input'), '01/06/2015')
  const crm = ligne(page, 'CRM déclaré')
  await saisir(crm.locator('input'), '0.50')
  await expect(crm.locator('.wsVigilBadge-red')).toHaveCount(1)
  await expect(crm.locator('.wsValMinimum')).toHaveText('Minimum atteignable : 0,60')

  await ligne(page, 'Usage').locator('select').selectOption('Tous déplacements')
  await expect(crm.locator('.wsVigilBadge')).toHaveCount(0)
  await expect(crm.locator('.wsValMinimum')).toHaveText('Minimum atteignable : 0,50')
  await page.locator('.wsValidationSide button.wsDetailBouton').click()
  const coefficients = page.locator('.wsDetailTable tr.wsDetailLigne .wsDetailCoef')
  await expect(coefficients).toHaveText(['0,93', '0,86', '0,79', '0,73', '0,67', '0,62', '0,57', '0,53', '0,50'])
  await expect(page.locator('.wsDetailFacteursUtilises')).toHaveText(
    "Facteurs de l'usage « Tous déplacements » : × 0,93 par an sans sinistre, × 1,20 (× 1,10 à 50 %) par sinistre responsable",
  )
  await expect(page.locator('.wsDetailTable thead th').nth(1)).toHaveText('Anniversaire du permis')

  await ligne(page, 'Usage').locator('select').selectOption('Privé')
  await expect(crm.locator('.wsVigilBadge-red')).toHaveCount(1)
  await expect(page.locator('.wsDetailFacteursUtilises')).toHaveText(/^Facteurs standard : × 0,95/)
})

test('the minimum line and the amber warning on a claim no period covers give the same figures', async ({ page }) => {
  await page.goto('/')
  await dateEffet(page, '14/06/2024')
  await periode(page, 0, '01/06/2019', '31/05/2023', '01/06')
  await saisir(ligne(page, 'Permis').locator('input'), '01/06/2014')
  const crm = ligne(page, 'CRM déclaré')
  await saisir(crm.locator('input'), '0.57')
  const formulaire = page.locator('.wsValidationSide .sinForm')
  await sinistre(formulaire, 'Matériel', '100%', '10/10/2023')
  await expect(crm.locator('.wsVigilBadge-amber')).toHaveCount(1)
  await expect(crm.locator('.wsVigilBadge-amber')).toHaveAttribute('aria-label', /serait 0,75\./)
  await expect(crm.locator('.wsValMinimum')).toHaveText('Minimum atteignable : 0,57 — 0,75 si le sinistre du 10/10/2023 est pris en compte')
  await page.locator('.wsValidationSide button.wsDetailBouton').click()
  await expect(page.locator('.wsDetailSinistre')).toHaveText(
    'Mat 100% 10/10/2023 — échéance supposée au 01/06/2024 (anniversaire du permis) : aucune période saisie ne couvre ce sinistre',
  )
})
