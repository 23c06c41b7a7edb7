import { type Locator, type Page } from '@playwright/test'

// The case screen's typing steps shared by the browser tests: a validation row found by its label,
// a field typed and left with Tab, the effective date, a period row and a claim.

// The row of the visible validation column with that label.
export function ligne(page: Page, label: string): Locator {
  return page
    .locator('.wsValidationSide .wsValField:visible')
    .filter({ has: page.locator('.wsValLabel', { hasText: new RegExp(`^${label}$`) }) })
}

export async function saisir(champ: Locator, texte: string): Promise<void> {
  await champ.fill(texte)
  await champ.press('Tab')
}

export async function dateEffet(page: Page, texte: string): Promise<void> {
  await page.locator('.wsDateInput').fill(texte)
  await page.locator('.wsDateInput').press('Enter')
}

// The period row of that rank; the anniversary and the plate only when given.
export async function periode(page: Page, rang: number, debut: string, fin: string, echeance = '', immat = ''): Promise<void> {
  const row = page.locator('.pRow').nth(rang)
  await saisir(row.locator('.pDebut'), debut)
  await saisir(row.locator('.pFin'), fin)
  if (echeance) await saisir(row.locator('.pEcheance'), echeance)
  if (immat) await saisir(row.locator('.pImmatInput'), immat)
}

// A claim added through the entry row of that claims form; the share only when given.
export async function sinistre(formulaire: Locator, type: string, resp: string, date: string): Promise<void> {
  await formulaire.locator('.sinType').selectOption(type)
  if (resp) await formulaire.locator('.sinResp').selectOption(resp)
  await formulaire.locator('.sinDate').fill(date)
  await formulaire.locator('.sinAdd').click()
}
