import { type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// The tools bar in a real browser: one panel at a time, the calculator's keyboard left to the form
// fields, history recall, Escape, and placement inside a narrow window.

const PANNEAUX = ['#toolPanelCrm', '#toolPanelCalc', '#toolPanelHamon']

const outil = (page: Page, label: string) => page.locator('#wsTools .wsTool', { hasText: label })
const affichage = (page: Page) => page.locator('#toolPanelCalc .calcDisplay')
const touche = (page: Page, texte: string) => page.locator('#toolPanelCalc .calcKey', { hasText: texte })

async function ouvrir(page: Page): Promise<void> {
  await page.goto('/')
  await expect(page.locator('.wsTab')).toHaveCount(1)
}

async function seulVisible(page: Page, id: string | null): Promise<void> {
  for (const panneau of PANNEAUX) {
    if (panneau === id) await expect(page.locator(panneau)).toBeVisible()
    else await expect(page.locator(panneau)).toBeHidden()
  }
}

async function cliquerTouches(page: Page, touches: string[]): Promise<void> {
  for (const t of touches) await touche(page, t).click()
}

test('each tool opens from the bar, one at a time, and closes on a second click or outside', async ({ page }) => {
  await ouvrir(page)
  await seulVisible(page, null)

  await outil(page, 'CRM').click()
  await seulVisible(page, '#toolPanelCrm')
  await expect(page.locator('#toolPanelCrm .crmTbl tbody tr')).toHaveCount(14)

  await outil(page, 'Calc').click()
  await seulVisible(page, '#toolPanelCalc')
  await expect(outil(page, 'Calc')).toHaveClass(/active/)
  await expect(outil(page, 'CRM')).not.toHaveClass(/active/)

  await outil(page, 'Hamon').click()
  await seulVisible(page, '#toolPanelHamon')
  const hamon = await page.locator('#toolPanelHamon').boundingBox()
  const bouton = await outil(page, 'Hamon').boundingBox()
  expect(hamon?.x).toBeCloseTo(bouton?.x ?? -1, 0)

  const date = page.locator('.hamonDateInput')
  await date.fill('150125')
  await expect(page.locator('.hamonResultatDate')).toHaveText('17/02/2025')
  await date.press('Enter')
  await expect(date).toHaveValue('15/01/2025')
  await seulVisible(page, '#toolPanelHamon')

  await outil(page, 'Hamon').click()
  await seulVisible(page, null)

  await outil(page, 'Calc').click()
  await page.locator('.wsContent').click({ position: { x: 5, y: 5 } })
  await seulVisible(page, null)
})

test('typing in a period field while the calculator is open leaves the calculator alone', async ({ page }) => {
  await ouvrir(page)
  const reference = page.locator('.wsRefInput')
  await reference.fill('810mia1234')
  await reference.press('Enter')
  await outil(page, 'Calc').click()
  await page.keyboard.type('7')
  await expect(affichage(page)).toHaveText('7')

  const debut = page.locator('.pRow').first().locator('.pDebut')
  await debut.focus()
  await page.keyboard.type('01012022')
  await page.keyboard.press('Backspace')
  await expect(debut).toHaveValue('0101202')
  await expect(affichage(page)).toHaveText('7')
  await seulVisible(page, '#toolPanelCalc')
})

test('shortcuts with Ctrl belong to the page, and keypad keys never take the focus', async ({ page }) => {
  await ouvrir(page)
  await outil(page, 'Calc').click()
  await cliquerTouches(page, ['4', '2'])
  await page.keyboard.press('Control+c')
  await expect(affichage(page)).toHaveText('42')
  await page.keyboard.press('Space')
  await page.keyboard.press('Enter')
  await expect(affichage(page)).toHaveText('42')
})

test('a history entry recalled keeps the panel open and puts its result on the display', async ({ page }) => {
  await ouvrir(page)
  await outil(page, 'Calc').click()
  await cliquerTouches(page, ['1', '2', '+', '3', '×', '2', '＝'])
  await expect(affichage(page)).toHaveText('30')
  await cliquerTouches(page, ['C'])

  await page.locator('.calcHistoBtn').click()
  const entree = page.locator('.calcHistoItem').first()
  await expect(entree.locator('.calcHistoExpr')).toHaveText('15 × 2 =')
  await entree.click()
  await seulVisible(page, '#toolPanelCalc')
  await expect(affichage(page)).toHaveText('30')
  await expect(page.locator('.calcGrid')).toBeVisible()

  await page.locator('.calcHistoBtn').click()
  await page.locator('.calcHistoEffacer').click()
  await seulVisible(page, '#toolPanelCalc')
  await expect(page.locator('.calcHistoVide')).toContainText('Aucun calcul enregistré.')
  expect(await page.evaluate(() => localStorage.getItem('solvik_calc_historique'))).toBe('[]')
})

test('Escape leaves the history view, then closes the calculator, which keeps its display', async ({ page }) => {
  await ouvrir(page)
  await outil(page, 'Calc').click()
  await page.keyboard.type('9*3=')
  await expect(affichage(page)).toHaveText('27')
  await page.locator('.calcHistoBtn').click()
  await expect(page.locator('.calcHistoListe')).toBeVisible()

  await page.keyboard.press('Escape')
  await expect(page.locator('.calcGrid')).toBeVisible()
  await seulVisible(page, '#toolPanelCalc')
  await page.keyboard.press('Escape')
  await seulVisible(page, null)

  await outil(page, 'Calc').click()
  await expect(affichage(page)).toHaveText('27')
})

test.describe('in a narrow window', () => {
  for (const { largeur, gauche } of [
    { largeur: 300, gauche: 300 - 220 - 8 },
    { largeur: 200, gauche: 8 },
  ]) {
    test(`the Hamon panel stays inside a window ${largeur} px wide`, async ({ page }) => {
      await page.setViewportSize({ width: largeur, height: 700 })
      await ouvrir(page)
      const bouton = await outil(page, 'Hamon').boundingBox()
      await outil(page, 'Hamon').click()
      const panneau = page.locator('#toolPanelHamon')
      await expect(panneau).toBeVisible()
      await expect.poll(async () => (await panneau.boundingBox())?.x).toBeCloseTo(gauche, 0)
      const boite = await panneau.boundingBox()
      expect(boite?.width).toBeCloseTo(220, 0)
      expect(await panneau.evaluate((p) => p.style.top)).toBe(`${(bouton?.y ?? 0) + (bouton?.height ?? 0) + 6}px`)
    })
  }
})
