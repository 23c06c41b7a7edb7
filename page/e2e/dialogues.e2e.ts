import { type Locator, type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// Every dialog by keyboard: focus goes into it and stays there while it is open, Escape cancels it,
// and focus comes back to where it was.

const onglets = (page: Page) => page.locator('.wsTab')

async function focusDans(boite: Locator): Promise<boolean> {
  return boite.evaluate((b) => b.contains(document.activeElement))
}

// Presses Tab that many times, checking after each that focus is still inside the dialog.
async function tabulerDans(page: Page, boite: Locator, fois: number): Promise<void> {
  for (let i = 0; i < fois; i++) {
    await page.keyboard.press(i % 2 === 0 ? 'Tab' : 'Shift+Tab')
    await page.keyboard.press('Tab')
    expect(await focusDans(boite)).toBe(true)
  }
}

test('the close question holds focus, Escape cancels it and focus goes back to the tab', async ({ page, app }) => {
  await app.ouvrir()
  await page.locator('.wsAddBtn').click()
  await page.locator('.wsDateInput').fill('01/01/2025')
  await page.locator('.wsDateInput').press('Enter')
  await page.locator('.commentInput').fill('Affaire nouvelle')
  await onglets(page).nth(0).click()
  await expect(onglets(page).nth(0)).toHaveClass(/active/)

  await onglets(page).nth(1).locator('.wsTabClose').click()
  const boite = page.locator('.wsModal')
  await expect(boite).toContainText('Fermer cet espace ?')
  expect(await focusDans(boite)).toBe(true)
  await tabulerDans(page, boite, 4)

  await page.keyboard.press('Escape')
  await expect(boite).toHaveCount(0)
  await expect(onglets(page)).toHaveCount(2)
  await expect(onglets(page).nth(0)).toHaveClass(/active/)
  await expect(onglets(page).nth(1)).toBeFocused()
})

test('Escape closes the confirmation first, then the settings, each giving focus back', async ({ page, app }) => {
  await app.ouvrir()
  const ouvrir = page.getByRole('button', { name: 'Paramètres' })
  await ouvrir.click()
  const parametres = page.locator('.tpParam')
  await expect(parametres).toBeVisible()
  expect(await focusDans(parametres)).toBe(true)
  await tabulerDans(page, parametres, 3)

  await parametres.getByRole('button', { name: 'Données locales' }).click()
  await parametres.locator('.solvik-block-head', { hasText: 'Valeurs livrées' }).click()
  const retablir = parametres.locator('.tpRetablir')
  await retablir.click()
  const question = page.locator('.cd')
  await expect(question).toContainText('Rétablir les paramètres')
  expect(await focusDans(question)).toBe(true)
  await tabulerDans(page, question, 3)

  await page.keyboard.press('Escape')
  await expect(question).toHaveCount(0)
  await expect(parametres).toBeVisible()
  await expect(retablir).toBeFocused()

  await page.keyboard.press('Escape')
  await expect(parametres).toBeHidden()
  await expect(ouvrir).toBeFocused()
})
