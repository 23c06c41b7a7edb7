import { expect, test } from './fixtures'

// The case typed from the keyboard in a real browser: the actions menu, the tabs and the fields
// reached in reading order.

test.describe('the actions menu', () => {
  test.use({ viewport: { width: 1050, height: 700 } })

  test('Escape closes it with focus back on its button; a press outside closes it and still acts', async ({ page, app }) => {
    await app.ouvrir()
    await app.saisirReference('MENU01')
    const bouton = page.locator('.wsActionsBtn')
    const menu = page.locator('.wsActionsMenu')

    await bouton.focus()
    await page.keyboard.press('Enter')
    await expect(menu).toBeVisible()
    // Opened from the keyboard, it offers its first action at once.
    await expect(menu.locator('.wsMenuItem').first()).toBeFocused()
    await page.keyboard.press('Escape')
    await expect(menu).toBeHidden()
    await expect(bouton).toBeFocused()

    await bouton.click()
    await expect(menu).toBeVisible()
    // "Imprimer la fiche" on one line.
    const hauteurs = await menu.locator('.wsMenuItem').evaluateAll((items) => items.map((i) => i.getBoundingClientRect().height))
    expect(new Set(hauteurs).size).toBe(1)
    await page.locator('.wsDateInput').click()
    await expect(menu).toBeHidden()
    await expect(page.locator('.wsDateInput')).toBeFocused()

    await bouton.click()
    await page.locator('.wsAddBtn').click()
    await expect(menu).toBeHidden()
    await expect(page.locator('.wsTab')).toHaveCount(2)
  })
})
