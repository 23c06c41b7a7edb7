import { type Locator, type Page } from '@playwright/test'
import { expect, test } from './fixtures'
import { dateEffet, ligne, periode, saisir } from './saisie'

// The case screen as a broker reads it at a glance: the periods table whole at the window's start
// and minimum sizes, warnings written out, the tab keys, dark fields, errors that say what to do,
// and a comment card that stays where it is.

// A case as typed from its certificates: two periods, a licence date, a coefficient.
async function casSaisi(page: Page): Promise<void> {
  await dateEffet(page, '01/03/2025')
  await periode(page, 0, '15/03/2020', '28/02/2023', '15/03', 'AB-123-CD')
  await periode(page, 1, '01/03/2023', '28/02/2025', '01/03', 'EF-456-GH')
  await saisir(ligne(page, 'Permis').locator('input'), '15/03/2020')
}

// For every field given, whether its whole text shows inside its box (text width measured in the
// field's own font against its inner width).
async function textesEntiers(page: Page, selecteur: string): Promise<{ texte: string; entier: boolean }[]> {
  return page.locator(selecteur).evaluateAll((champs) => {
    const contexte = document.createElement('canvas').getContext('2d')!
    return (champs as HTMLInputElement[]).map((c) => {
      const style = getComputedStyle(c)
      contexte.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`
      const interieur = c.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
      return { texte: c.value, entier: contexte.measureText(c.value).width <= interieur + 0.5 }
    })
  })
}

// The header cells of the periods table that do not show whole inside the table's scroll box.
async function colonnesCachees(page: Page): Promise<string[]> {
  return page.locator('.pTableScroll').evaluate((boite) => {
    const b = boite.getBoundingClientRect()
    return Array.from(boite.querySelectorAll<HTMLElement>('thead th'))
      .filter((th) => th.getClientRects().length > 0)
      .filter((th) => {
        const r = th.getBoundingClientRect()
        return r.left < b.left - 0.5 || r.right > b.left + boite.clientWidth + 0.5 || r.width < 8
      })
      .map((th) => th.className)
  })
}

test.describe('the periods table at the window start size', () => {
  test.use({ viewport: { width: 1500, height: 940 } })

  test('shows every column without scrolling sideways, the dates and plates whole', async ({ page, app }) => {
    await app.ouvrir()
    await casSaisi(page)
    expect(await colonnesCachees(page)).toEqual([])
    const defilement = await page.locator('.pTableScroll').evaluate((b) => b.scrollWidth - b.clientWidth)
    expect(defilement).toBeLessThanOrEqual(0)
    const champs = await textesEntiers(page, '.pRow:nth-child(-n+2) input.filled')
    expect(champs.map((c) => c.texte)).toEqual([
      '15/03/2020', '28/02/2023', '15/03', 'AB-123-CD', '01/03/2023', '28/02/2025', '01/03', 'EF-456-GH',
    ])
    expect(champs.filter((c) => !c.entier)).toEqual([])
    await expect(page.locator('.pRow').nth(0).locator('.pMois')).toHaveText('35')
  })
})

test.describe('the case screen at the window minimum size', () => {
  test.use({ viewport: { width: 1050, height: 700 } })

  test('shows the dates and months whole, in the table and in the validation column', async ({ page, app }) => {
    await app.ouvrir()
    await casSaisi(page)
    const hors = await colonnesCachees(page)
    expect(hors.filter((c) => /debut|fin|mois/.test(c))).toEqual([])
    const dates = await textesEntiers(page, '.pRow .pDebut.filled, .pRow .pFin.filled, .wsValidationSide .wsValCorrInput.has-value')
    expect(dates.map((c) => c.texte)).toEqual(['15/03/2020', '15/03/2020', '28/02/2023', '01/03/2023', '28/02/2025'])
    expect(dates.filter((c) => !c.entier)).toEqual([])
  })

  test("the broker's own narrower table wins over the default room", async ({ page, app }) => {
    await app.ouvrir()
    await casSaisi(page)
    const largeur = () => page.locator('.wsTableSide').evaluate((c) => c.getBoundingClientRect().width)
    const avant = await largeur()
    const separateur = page.getByRole('separator', { name: 'Largeur du tableau des périodes' })
    await separateur.focus()
    for (let i = 0; i < 4; i++) await separateur.press('ArrowLeft')
    // Four steps of 16 px: the table goes below the room it keeps with the default weights.
    expect(avant - (await largeur())).toBeGreaterThan(60)
    await separateur.dblclick()
    expect(await largeur()).toBeCloseTo(avant, 0)
  })
})

test('a warning is written out under its field, and its badge is reached by keyboard with the same text', async ({ page, app }) => {
  await app.ouvrir()
  await dateEffet(page, '14/06/2024')
  await saisir(ligne(page, 'Permis').locator('input'), '15/06/2022')
  const crm = ligne(page, 'CRM déclaré')
  await expect(crm.locator('.wsValMinimum')).toHaveText('Minimum atteignable : 0,95')
  await saisir(crm.locator('input'), '1,00')
  await expect(crm.locator('.wsValMinimum')).toHaveText('Minimum atteignable : 0,95')
  await expect(crm.locator('.wsVigilTexte')).toHaveCount(0)

  await saisir(crm.locator('input'), '0,85')
  const texte =
    "CRM déclaré 0,85 incohérent : permis obtenu le 15/06/2022 → 1 an plein d'ancienneté à la date d'effet → coefficient minimum atteignable 0,95."
  await expect(crm.locator('.wsVigilTexte-red')).toHaveText(texte)
  await expect(crm.locator('.wsVigilTexte-red')).toBeVisible()
  await expect(crm.locator('.wsValMinimum')).toHaveText('Minimum atteignable : 0,95')
  // The written text stays inside the column.
  const deborde = await crm.locator('.wsVigilTexte').evaluate((t) => {
    const colonne = t.closest('.wsValidationSide')!.getBoundingClientRect()
    const r = t.getBoundingClientRect()
    return r.left < colonne.left || r.right > colonne.right
  })
  expect(deborde).toBe(false)

  await crm.locator('input').focus()
  await page.keyboard.press('Shift+Tab')
  const badge = crm.locator('.wsVigilBadge')
  await expect(badge).toBeFocused()
  await expect(badge).toHaveAccessibleName(texte)
})

test('the active tab is kept in sight; Ctrl+T opens a tab and Ctrl+W asks to close the active one', async ({ page, app }) => {
  await app.ouvrir()
  const body = page.locator('body')
  for (let i = 0; i < 9; i++) await body.press('Control+t')
  await expect(page.locator('.wsTab')).toHaveCount(10)
  await body.press('Control+t')
  await expect(page.locator('.wsTab')).toHaveCount(10)

  const enVue = (onglet: Locator) =>
    onglet.evaluate((t) => {
      const barre = t.closest('.wsTabs')!.getBoundingClientRect()
      const r = t.getBoundingClientRect()
      return r.left >= barre.left - 0.5 && r.right <= barre.right + 0.5
    })
  await expect(page.locator('.wsTab').nth(9)).toHaveClass(/active/)
  await expect.poll(() => enVue(page.locator('.wsTab').nth(9))).toBe(true)
  await page.locator('.wsTab').nth(9).evaluate((t) => t.closest('.wsTabs')!.scrollTo({ left: 0 }))
  await page.locator('.wsTab').nth(0).click()
  await page.locator('.wsTab').nth(9).evaluate((t) => (t as HTMLElement).click())
  await expect.poll(() => enVue(page.locator('.wsTab').nth(9))).toBe(true)

  // An empty tab closes at once; a new case with input asks first.
  await body.press('Control+w')
  await expect(page.locator('.wsTab')).toHaveCount(9)
  await dateEffet(page, '01/03/2025')
  await page.locator('.wsDateInput').blur()
  await body.press('Control+w')
  await expect(page.getByRole('dialog', { name: 'Fermer cet espace ?' })).toBeVisible()
  await expect(page.locator('.wsTab')).toHaveCount(9)
})

// Relative luminance of a computed colour over the card colour.
function luminance(page: Page, selecteur: string, pseudo: string | null, propriete: 'color' | 'backgroundColor') {
  return page.locator(selecteur).first().evaluate(
    (el, [p, prop]) => {
      const canvas = document.createElement('canvas')
      canvas.width = canvas.height = 1
      const c = canvas.getContext('2d', { willReadFrequently: true })!
      c.fillStyle = getComputedStyle(document.documentElement).getPropertyValue('--card')
      c.fillRect(0, 0, 1, 1)
      c.fillStyle = getComputedStyle(el, p)[prop as 'color']
      c.fillRect(0, 0, 1, 1)
      const [r, g, b] = Array.from(c.getImageData(0, 0, 1, 1).data.slice(0, 3), (v) => {
        const x = v / 255
        return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4
      })
      return 0.2126 * r + 0.7152 * g + 0.0722 * b
    },
    [pseudo, propriete] as const,
  )
}

test('in dark mode every field and drop-down is dark with light text, and placeholders are fainter than values', async ({ page, app }) => {
  await app.ouvrir()
  await casSaisi(page)
  await page.locator('button[title="Mode sombre"]').click()
  await expect(page.locator('html')).toHaveClass(/dark/)
  await ligne(page, 'Usage').locator('select').selectOption('Privé')
  for (const champ of [
    '.wsValidationSide select.wsValCorrSelect',
    '.sinType',
    '.sinDate',
    '.pRow .pDebut',
    '.wsDateInput',
  ]) {
    expect.soft(await luminance(page, champ, null, 'backgroundColor'), `${champ} background`).toBeLessThan(0.05)
    expect.soft(await luminance(page, champ, null, 'color'), `${champ} text`).toBeGreaterThan(0.15)
  }
  // An empty date cell's placeholder against a typed date; an empty note's against a typed note.
  const typee = await luminance(page, '.pRow .pDebut.filled', null, 'color')
  const vide = await luminance(page, '.pRow:nth-child(5) .pDebut', '::placeholder', 'color')
  expect(vide).toBeLessThan(typee)
  await saisir(page.locator('.pRow').nth(0).locator('.pIndicatif'), 'Relevé')
  expect(await luminance(page, '.pRow:nth-child(5) .pIndicatif', '::placeholder', 'color')).toBeLessThan(
    await luminance(page, '.pRow:nth-child(1) .pIndicatif', null, 'color'),
  )

  await page.locator('.tpEntete').getByRole('button', { name: 'Paramètres' }).click()
  const dialogue = page.getByRole('dialog', { name: 'Paramètres Talvera' })
  await dialogue.locator('.tpParamNav').getByRole('button', { name: 'Produits distribués' }).click()
  expect(await luminance(page, '.tpBien', null, 'backgroundColor')).toBeLessThan(0.05)
  expect(await luminance(page, '.tpBien', null, 'color')).toBeGreaterThan(0.15)
})

test('an impossible date turns red and says the expected form; the previous date stays', async ({ page, app }) => {
  await app.ouvrir()
  await dateEffet(page, '01/03/2025')
  await page.locator('.wsDateInput').fill('31/02/2025')
  await page.locator('.wsDateInput').press('Enter')
  await expect(page.locator('.wsDateInput')).toHaveClass(/err/)
  await expect(page.locator('.wsDateInput')).toHaveAttribute('aria-invalid', 'true')
  await expect(page.locator('.wsDateInput')).toHaveAccessibleDescription('Date impossible — attendu : JJ/MM/AAAA')

  const debut = page.locator('.pRow').nth(0).locator('.pDebut')
  await saisir(debut, '32/13/2020')
  await expect(debut).toHaveClass(/err/)
  await expect(debut).toHaveAccessibleDescription('Date impossible — attendu : JJ/MM/AAAA')
  await saisir(debut, '01/01/2020')
  await expect(page.locator('.pRow').nth(0).locator('.wsDateErreur')).toHaveCount(0)

  const permis = ligne(page, 'Permis').locator('input')
  await saisir(permis, '30/02/2010')
  await expect(permis).toHaveClass(/err/)
  await expect(ligne(page, 'Permis').locator('.wsDateErreur')).toHaveText('Date impossible — attendu : JJ/MM/AAAA')

  const dateSinistre = page.locator('.wsValidationSide .sinDate')
  await saisir(dateSinistre, '45/01/2021')
  await expect(dateSinistre).toHaveAccessibleDescription('Date impossible — attendu : JJ/MM/AAAA')
})

// The focus in the periods table is the accent border alone: an outline or a shadow would make
// WebKit repaint the whole table at each move from cell to cell.
test('a focused period cell shows the accent border and no outline; a cell in error stays red', async ({ page, app }) => {
  await app.ouvrir()
  await dateEffet(page, '01/03/2025')
  // The colour a theme variable gives, as the computed styles write it.
  const couleurDe = (variable: string) =>
    page.evaluate((v) => {
      const sonde = document.createElement('span')
      sonde.style.color = `var(${v})`
      document.body.appendChild(sonde)
      const couleur = getComputedStyle(sonde).color
      sonde.remove()
      return couleur
    }, variable)
  const accent = await couleurDe('--accent')
  const bordure = (champ: Locator) =>
    champ.evaluate((c) => ({ contour: getComputedStyle(c).outlineStyle, couleur: getComputedStyle(c).borderTopColor, ombre: getComputedStyle(c).boxShadow }))
  const debut = page.locator('.pRow').nth(0).locator('.pDebut')
  const fin = page.locator('.pRow').nth(0).locator('.pFin')
  const avant = await bordure(fin)
  await debut.focus()
  await page.keyboard.press('Tab')
  await expect(fin).toBeFocused()
  expect(await bordure(fin)).toEqual({ contour: 'none', couleur: accent, ombre: 'none' })
  expect(avant.couleur).not.toBe(accent)

  await saisir(debut, '32/13/2020')
  await debut.focus()
  await expect(debut).toHaveClass(/err/)
  expect((await bordure(debut)).couleur).toBe(await couleurDe('--red'))
})

test('a rule outside its range tells the value that was kept', async ({ page, app }) => {
  await app.ouvrir()
  await page.locator('.tpEntete').getByRole('button', { name: 'Paramètres' }).click()
  const dialogue = page.getByRole('dialog', { name: 'Paramètres Talvera' })
  await dialogue.getByRole('button', { name: /Frise et interruption/ }).click()
  await dialogue.getByLabel('Reliquat minimum (jours)').fill('150')
  await dialogue.getByRole('button', { name: 'Enregistrer les règles' }).click()
  await expect(dialogue.getByLabel('Reliquat minimum (jours)')).toHaveValue('15')
  await expect(dialogue.locator('.tpChampNote')).toHaveText(['150 est hors de la plage 1 à 30 : valeur retenue 15.'])
  await expect(dialogue.getByLabel('Reliquat minimum (jours)')).toHaveAccessibleDescription(
    '150 est hors de la plage 1 à 30 : valeur retenue 15.',
  )
  await dialogue.getByLabel('Reliquat minimum (jours)').fill('20')
  await expect(dialogue.locator('.tpChampNote')).toHaveCount(0)
})

test('the comment card keeps its place while the month counter runs and when it ends', async ({ page, app }) => {
  await app.ouvrir()
  await dateEffet(page, '01/03/2025')
  // A history with a gap: the counter's second line, a gap badge and the alert come once it ends.
  await periode(page, 0, '01/01/2020', '31/12/2021')
  await saisir(page.locator('.pRow').nth(1).locator('.pDebut'), '01/06/2022')
  // The last end date starts a new count; the card's top is read at every frame until it ends.
  const hauts = await page.evaluate(async () => {
    const fin = document.querySelector<HTMLInputElement>('.pRow:nth-child(2) .pFin')!
    fin.value = '28/02/2025'
    fin.dispatchEvent(new Event('input'))
    fin.dispatchEvent(new Event('blur'))
    const vus: number[] = []
    for (let i = 0; i < 45; i++) {
      await new Promise((r) => requestAnimationFrame(r))
      vus.push(Math.round(document.querySelector('.commentCard')!.getBoundingClientRect().top))
    }
    return vus
  })
  await expect(page.locator('.wsGapBadges').first()).toBeVisible()
  expect(new Set(hauts).size).toBe(1)
})
