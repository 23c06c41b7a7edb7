import { expect, test } from './fixtures'
import { dateEffet, ligne, periode, saisir, sinistre } from './saisie'

// The validation column as a broker reads it before quoting: the history typed, the declared
// coefficient checked against it, the car values found again in moto mode, and the claims of the
// motorcycle history kept across sub-tabs and reloads.

const RAPPEL =
  'Une année comportant un sinistre engageant ne bénéficie pas de la réduction de 5 %, et chaque calcul est tronqué à deux décimales.'

test('a declared coefficient too low for the history is flagged until it is corrected', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsRefInput').fill('810MIA777')
  await page.locator('.wsRefInput').press('Enter')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await dateEffet(page, '01/09/2024')
  await expect(ligne(page, 'Mois assurance').locator('.wsFriseVal')).toHaveText('—')

  await periode(page, 0, '01/09/2019', '31/08/2024', '01/09')
  await expect(ligne(page, 'Mois assurance').locator('.wsFriseVal')).toHaveText('36 mois')
  await expect(ligne(page, 'Interruption').locator('.wsFriseVal')).toHaveText('Aucune')

  await saisir(ligne(page, 'Immatriculation').locator('input'), 'ab 123 cd')
  await expect(ligne(page, 'Immatriculation').locator('input')).toHaveValue('AB-123-CD')
  await saisir(ligne(page, 'Permis').locator('input'), '150314')
  await expect(ligne(page, 'Permis').locator('input')).toHaveValue('15/03/2014')
  await sinistre(page.locator('.wsValidationSide .sinForm'), 'Matériel', '100%', '10/07/2022')

  const crm = ligne(page, 'CRM déclaré')
  await expect(crm.locator('.wsVigilBadge')).toHaveCount(0)
  await crm.locator('input').pressSequentially('57')
  await crm.locator('input').press('Tab')
  await expect(crm.locator('input')).toHaveValue('0.57')
  await expect(crm.locator('input')).toHaveClass(/has-value/)
  const badge = crm.locator('.wsVigilBadge')
  await expect(badge).toHaveClass(/wsVigilBadge-red/)
  await expect(badge).toHaveAttribute(
    'aria-label',
    `CRM déclaré 0,57 incohérent : avec 100% du 10/07/2022 (échéance du 01/09/2023), le coefficient minimum atteignable est 0,75. ${RAPPEL}`,
  )

  await saisir(crm.locator('input'), '0,75')
  await expect(crm.locator('input')).toHaveValue('0.75')
  await expect(badge).toHaveCount(0)

  // A second claim of the same year raises the minimum again, keystroke by keystroke of the list.
  await sinistre(page.locator('.wsValidationSide .sinForm'), 'Corporel', '50%', '10/08/2022')
  await expect(badge).toHaveAttribute('aria-label', /50% du 10\/08\/2022 \(échéance du 01\/09\/2023\), le coefficient minimum atteignable est 0,84\./)

  // Emptied, the field raises nothing that needs a coefficient...
  await saisir(crm.locator('input'), '')
  await expect(badge).toHaveCount(0)
  await expect(crm.locator('input')).toHaveAttribute('placeholder', '0.00')
  // ...but a claim the stopped period never took into account outlines it at once.
  await saisir(page.locator('.pRow').nth(0).locator('.pFin'), '15/10/2023')
  await sinistre(page.locator('.wsValidationSide .sinForm'), 'Matériel', '100%', '20/07/2023')
  await expect(crm.locator('input')).toHaveClass(/vigil-amber/)
  await expect(crm.locator('input')).toHaveAttribute('placeholder', '⚠ 0.00')
  await expect(badge).toHaveClass(/wsVigilBadge-amber/)
  await expect(badge).toHaveAttribute(
    'aria-label',
    'Sinistre Mat 100% du 20/07/2023 : survenu moins de 2 mois avant l\'échéance du 01/09/2023, il n\'a pas pu être pris en compte à cette échéance — et la période s\'arrête le 15/10/2023 sans nouvelle échéance pour le rattraper. Vérifier que le coefficient déclaré en tient compte.',
  )
})

test('in moto mode the shared values come back under their moto labels', async ({ page }) => {
  await page.goto('/')
  await dateEffet(page, '01/01/2024')
  await periode(page, 0, '01/01/2015', '30/06/2021', '01/01')
  await saisir(ligne(page, 'Nom').locator('input'), 'Durand')
  await saisir(ligne(page, 'CRM déclaré').locator('input'), '0,76')
  await expect(ligne(page, 'CRM déclaré').locator('.wsVigilBadge')).toHaveAttribute(
    'aria-label',
    'CRM déclaré 0,76 : interruption d\'assurance du 30/06/2021 au 01/01/2024 (30 mois et 2 j), soit plus de 24 mois jusqu\'à la date d\'effet → perte du bonus, coefficient ramené à 1,00.',
  )
  await sinistre(page.locator('.wsValidationSide .sinForm'), 'Vol', '', '02/02/2020')

  await page.locator('.wsMotoBtn').click()
  await expect(page.locator('.wsValidationMoto')).toBeVisible()
  await expect(page.locator('.wsAntecTab.active')).toHaveText('Auto')
  await expect(ligne(page, 'Nom').locator('input')).toHaveValue('Durand')
  const crmAuto = ligne(page, 'CRM auto')
  await expect(crmAuto.locator('input')).toHaveValue('0.76')
  // The car history ended before the 24-month window: 0 months, the whole window missing, as the
  // timeline shows it, and the bonus is lost.
  await expect(ligne(page, 'Mois ass. auto').locator('.wsFriseVal')).toHaveText('0 mois')
  await expect(ligne(page, 'Interruption').locator('.wsFriseVal')).toHaveText('24 mois')
  await expect(crmAuto.locator('.wsVigilBadge')).toHaveAttribute('aria-label', /^CRM auto 0,76 : interruption d'assurance du 30\/06\/2021 au 01\/01\/2024/)
  await expect(page.locator('.wsAntecBlock-auto .sinLigne')).toContainText(['Vol'])
  await expect(page.locator('.wsAntecBlock-moto')).toBeHidden()

  await page.locator('.wsMotoBtn').click()
  await expect(ligne(page, 'CRM déclaré').locator('input')).toHaveValue('0.76')
})

test('a motorcycle claim survives sub-tab switches and a reload, which opens on "Auto"', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsRefInput').fill('MOTALL42')
  await page.locator('.wsRefInput').press('Enter')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await expect(page.locator('.wsValidationMoto')).toBeVisible()

  await page.locator('.wsAntecTab', { hasText: 'Moto' }).click()
  await expect(page.locator('.wsAntecTab.active')).toHaveText('Moto')
  const moto = page.locator('.wsAntecBlock-moto .sinForm')
  await moto.locator('.sinType').selectOption('Corporel')
  await moto.locator('.sinResp').selectOption('100%')
  await moto.locator('.sinDate').fill('150623')

  // Half-typed, the claim waits while the broker looks at the car history (the date was left, so
  // it is written in full).
  await page.locator('.wsAntecTab', { hasText: 'Auto' }).click()
  await expect(page.locator('.wsAntecBlock-moto')).toBeHidden()
  await page.locator('.wsAntecTab', { hasText: 'Moto' }).click()
  await expect(moto.locator('.sinType')).toHaveValue('Corporel')
  await expect(moto.locator('.sinDate')).toHaveValue('15/06/2023')
  await moto.locator('.sinAdd').click()
  await expect(moto.locator('.sinLigne')).toHaveCount(1)
  await expect(moto.locator('.sinLigne')).toContainText('100%')

  await page.locator('.wsAntecTab', { hasText: 'Auto' }).click()
  await expect(page.locator('.wsAntecBlock-auto .sinLigne')).toHaveCount(0)
  await page.locator('.wsAntecTab', { hasText: 'Moto' }).click()
  await expect(moto.locator('.sinLigne')).toHaveCount(1)
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')

  await page.reload()
  await expect(page.locator('.wsValidationMoto')).toBeVisible()
  await expect(page.locator('.wsAntecTab.active')).toHaveText('Auto')
  await expect(page.locator('.wsAntecBlock-moto')).toBeHidden()
  await page.locator('.wsAntecTab', { hasText: 'Moto' }).click()
  await expect(page.locator('.wsAntecBlock-moto .sinLigne')).toHaveCount(1)
  await expect(page.locator('.wsAntecBlock-moto .sinLigne')).toContainText('Corporel')
})

test('the claim share typed by keys is the one of the key typed last, however quickly', async ({ page }) => {
  await page.goto('/')
  await page.locator('.wsRefInput').fill('SIN01')
  await page.locator('.wsRefInput').press('Enter')
  const formulaire = page.locator('.wsValidationSide .sinForm:visible').first()
  await formulaire.locator('.sinType').selectOption('Matériel')
  const part = formulaire.locator('.sinResp')
  await part.focus()
  for (const [touches, attendu] of [
    [['1', '0'], '0%'],
    [['0', '5'], '50%'],
    [['5', '1'], '100%'],
    [['1', '5', '0'], '0%'],
  ] as const) {
    for (const touche of touches) await page.keyboard.press(touche)
    await expect(part).toHaveValue(attendu)
  }
  await formulaire.locator('.sinAdd').click()
  await expect(formulaire.locator('.sinLigne')).toContainText('0%')
})
