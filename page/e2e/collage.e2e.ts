import { type Locator, type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// Dates pasted from another program, with the spaces a certificate or a mail puts in them: read
// whole, or refused in red, never cut into another date.

test.use({ permissions: ['clipboard-read', 'clipboard-write'] })

// Pastes the text into the field through the system clipboard, as the broker's Ctrl+V does, then
// leaves the field with Enter.
async function coller(page: Page, champ: Locator, texte: string): Promise<void> {
  await page.evaluate((t) => navigator.clipboard.writeText(t), texte)
  await champ.fill('')
  await champ.focus()
  await page.keyboard.press('Control+V')
  await champ.press('Enter')
}

const CAS = [
  { colle: '1 / 6 / 2024', lu: '01/06/2024' },
  { colle: '01  06  2024', lu: '01/06/2024' },
  { colle: ' 15 . 03 . 2021 ', lu: '15/03/2021' },
]

test('a pasted effective date drops its spaces and is read whole', async ({ page, app }) => {
  await app.ouvrir()
  const champ = page.locator('.wsDateInput')
  for (const { colle, lu } of CAS) {
    await coller(page, champ, colle)
    await expect(champ).toHaveValue(lu)
    await expect(champ).not.toHaveClass(/err/)
  }
})

test('a pasted period date drops its spaces and is read whole', async ({ page, app }) => {
  await app.ouvrir()
  await page.locator('.wsDateInput').fill('01/09/2024')
  await page.locator('.wsDateInput').press('Enter')
  const rang = page.locator('.pRow').first()
  for (const { colle, lu } of CAS) {
    for (const champ of [rang.locator('.pDebut'), rang.locator('.pFin')]) {
      await coller(page, champ, colle)
      await expect(champ).toHaveValue(lu)
      await expect(champ).not.toHaveClass(/err/)
    }
  }
})

test('pasted text that does not fit a date field is refused in red, not cut', async ({ page, app }) => {
  await app.ouvrir()
  const effet = page.locator('.wsDateInput')
  await effet.fill('01/09/2024')
  await effet.press('Enter')
  await app.saisirReference('AB123')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')

  await coller(page, effet, '01/06/2024 à 10:00')
  await expect(effet).toHaveClass(/err/)
  await expect(effet).not.toHaveValue('01/06/2024')
  const debut = page.locator('.pRow').first().locator('.pDebut')
  await coller(page, debut, '1er juin 2024 ')
  await expect(debut).toHaveClass(/err/)
  await expect(debut).not.toHaveValue(/^\d\d\/\d\d\/\d{4}$/)

  // Nothing was written: the dossier keeps its date and its empty row.
  await page.reload()
  await expect(effet).toHaveValue('01/09/2024')
  await expect(debut).toHaveValue('')
})
