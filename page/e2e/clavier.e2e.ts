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
    // Tab past its last action closes it too.
    await page.keyboard.press('Enter')
    await expect(menu).toBeVisible()
    const actives = await menu.locator('.wsMenuItem:enabled').count()
    for (let k = 1; k < actives; k++) await page.keyboard.press('Tab')
    await expect(menu).toBeVisible()
    await page.keyboard.press('Tab')
    await expect(menu).toBeHidden()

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

test('a case is typed from its reference to the validation column by keys alone', async ({ page, app }) => {
  await app.ouvrir()
  const ref = page.locator('.wsRefInput')
  await expect(ref).toBeFocused()
  await page.keyboard.type('CLAV01')
  await page.keyboard.press('Enter')
  await expect(page.locator('.wsDateInput')).toBeFocused()
  await page.keyboard.type('01/01/2024')
  await page.keyboard.press('Enter')
  const lignes = page.locator('.pRow')
  await expect(lignes.nth(0).locator('.pDebut')).toBeFocused()

  // Five stops a row, the type button being none of them; the last goes on to the next row.
  for (const [selecteur, texte] of [['.pDebut', '010120'], ['.pFin', '311221'], ['.pEcheance', '0101'], ['.pImmatInput', 'ab123cd'], ['.pIndicatif', 'AXA']]) {
    await expect(lignes.nth(0).locator(selecteur)).toBeFocused()
    await page.keyboard.type(texte)
    await page.keyboard.press('Tab')
  }
  await expect(lignes.nth(1).locator('.pDebut')).toBeFocused()
  await expect(lignes.nth(0).locator('.pTypeBtn')).toHaveText('Auto')
  await expect(lignes.nth(0).locator('.pFin')).toHaveValue('31/12/2021')
  // The type is set by a key of its own, never by typing through.
  await page.keyboard.press('Alt+m')
  await expect(lignes.nth(1).locator('.pTypeBtn')).toHaveText('Moto')
  await page.keyboard.press('Alt+a')
  await expect(lignes.nth(1).locator('.pTypeBtn')).toHaveText('Auto')

  await page.keyboard.press('Control+Enter')
  await expect(page.locator('.wsValidationSide :focus')).toHaveCount(1)
})

test('Ctrl+T gives a tab ready to type in, and the tab keys move between tabs', async ({ page, app }) => {
  await app.ouvrir()
  await app.saisirReference('ONGLET1')
  await page.keyboard.press('Control+t')
  // No key lost: typed at once, the reference lands in the new tab.
  await page.keyboard.type('ONGLET2')
  await expect(page.locator('.wsTab')).toHaveCount(2)
  await expect(page.locator('.wsRefInput')).toHaveValue('ONGLET2')
  await expect(page.locator('.wsRefInput')).toBeFocused()
  await page.keyboard.press('Enter')
  await page.keyboard.press('Control+t')
  await page.keyboard.type('ONGLET3')
  await page.keyboard.press('Enter')
  await expect(page.locator('.wsTab')).toHaveCount(3)

  const actif = page.locator('.wsTab.active .wsTabRef')
  for (const [touche, attendu] of [
    ['Control+Tab', 'ONGLET1'],
    ['Control+Shift+Tab', 'ONGLET3'],
    ['Control+PageUp', 'ONGLET2'],
    ['Control+PageDown', 'ONGLET3'],
    ['Alt+1', 'ONGLET1'],
    ['Alt+2', 'ONGLET2'],
    ['Alt+9', 'ONGLET3'],
  ]) {
    await page.keyboard.press(touche)
    await expect(actif, touche).toHaveText(attendu)
  }
})

test('F1 or "?" shows the keys of the page; Escape closes the help', async ({ page, app }) => {
  await app.ouvrir()
  const aide = page.locator('.ac')
  await page.keyboard.press('F1')
  await expect(aide).toBeVisible()
  for (const touche of ['Ctrl+T', 'Ctrl+Tab ou Ctrl+PgSuiv', 'Alt+1 … Alt+8', 'Ctrl+Entrée', 'Alt+A / Alt+M', 'Ctrl+Z', 'F1 ou ?']) {
    await expect(aide.locator('kbd', { hasText: touche }).first()).toBeVisible()
  }
  await page.keyboard.press('Escape')
  await expect(aide).toBeHidden()
  // In a text field "?" is a character; outside one it opens the help.
  await page.locator('.wsRefInput').focus()
  await page.keyboard.type('?')
  await expect(aide).toBeHidden()
  await page.locator('.wsMotoBtn').focus()
  await page.keyboard.press('?')
  await expect(aide).toBeVisible()
})

test('a claim added from the keyboard leaves the focus on the next claim type', async ({ page, app }) => {
  await app.ouvrir()
  await app.saisirReference('SIN02')
  const formulaire = page.locator('.wsValidationSide .sinForm:visible').first()
  await formulaire.locator('.sinType').selectOption('Vol')
  await formulaire.locator('.sinDate').fill('12/03/2022')
  await formulaire.locator('.sinAdd').focus()
  await page.keyboard.press('Enter')
  await expect(formulaire.locator('.sinLigne')).toHaveCount(1)
  await expect(formulaire.locator('.sinType')).toBeFocused()
})

test.describe('focus rings', () => {
  test.use({ viewport: { width: 1050, height: 700 } })

  test('a focused header field, tab or button shows a ring, drawn where nothing clips it', async ({ page, app }) => {
    await app.ouvrir()
    await app.saisirReference('ANNEAU1')
    await page.locator('.wsRefInput').focus()
    const cadre = await page.locator('.wsInputWrap').first().evaluate((e) => getComputedStyle(e).boxShadow)
    expect(cadre).not.toBe('none')
    // Reached by the keyboard: the active tab, just before the add button.
    await page.locator('.wsAddBtn').focus()
    await page.keyboard.press('Shift+Tab')
    const anneau = await page.locator('.wsTab.active').evaluate((e) => {
      const s = getComputedStyle(e)
      return { style: s.outlineStyle, largeur: s.outlineWidth, decalage: parseFloat(s.outlineOffset), focus: e.matches(':focus-visible') }
    })
    expect(anneau).toEqual({ style: 'solid', largeur: '2px', decalage: -2, focus: true })
    await page.locator('.wsMotoBtn').focus()
    await page.keyboard.press('Tab')
    const bouton = await page.evaluate(() => {
      const e = document.activeElement as HTMLElement
      return getComputedStyle(e).outlineStyle
    })
    expect(bouton).not.toBe('none')
  })
})
