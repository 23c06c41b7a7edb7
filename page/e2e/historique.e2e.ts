import { type Locator, type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// One history read in three places: the moto choice stored with a dossier, the validation column
// beside the timeline totals, and the strip on which a claim is drawn.

// The row of the visible validation column with that label.
function ligne(page: Page, label: string): Locator {
  return page
    .locator('.wsValidationSide .wsValField:visible')
    .filter({ has: page.locator('.wsValLabel', { hasText: new RegExp(`^${label}$`) }) })
}

// A new case holding this history, effective date 01/09/2024, planted before the page starts; every
// text drawn on a strip is noted with the index of its canvas.
async function ouvrirCas(page: Page, histoire: object): Promise<void> {
  await page.addInitScript(() => {
    const w = window as unknown as { __textes: { c: HTMLCanvasElement; t: string }[] }
    w.__textes = []
    const ecrire = CanvasRenderingContext2D.prototype.fillText
    CanvasRenderingContext2D.prototype.fillText = function (...args: Parameters<typeof ecrire>) {
      w.__textes.push({ c: this.canvas, t: String(args[0]) })
      return ecrire.apply(this, args)
    }
  })
  await page.goto('/favicon.ico')
  await page.evaluate((data) => {
    const entree = {
      id: 'ws_1', label: 'Nouveau', ref: '', dateEffet: new Date(2024, 8, 1).toISOString(),
      motoMode: false, modeAN: false, lastActivated: Date.now(), localData: data,
    }
    localStorage.setItem('solvik_ws_local', JSON.stringify({ counter: 1, activeId: 'ws_1', workspaces: [entree] }))
  }, histoire)
  await page.goto('/')
}

// The texts drawn so far on the strip of that index.
async function textesDeBande(page: Page, index: number): Promise<string[]> {
  return page.evaluate((i) => {
    const toile = document.querySelectorAll('canvas.wsFriseCanvas')[i]
    const w = window as unknown as { __textes: { c: HTMLCanvasElement; t: string }[] }
    return w.__textes.filter((x) => x.c === toile).map((x) => x.t)
  }, index)
}

test('a dossier whose reference starts with "MOT" keeps the car mode it was saved in', async ({ page, app }) => {
  await app.ouvrir()
  await app.saisirReference('MOT123')
  await expect(page.locator('.wsMotoBtn')).toHaveAttribute('aria-pressed', 'true')
  await page.locator('.wsMotoBtn').click()
  await expect(page.locator('.wsMotoBtn')).toHaveAttribute('aria-pressed', 'false')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')

  await page.reload()
  await expect(page.locator('.wsRefInput')).toHaveValue('MOT123')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await expect(page.locator('.wsMotoBtn')).toHaveAttribute('aria-pressed', 'false')

  // Typed again in a new tab, the stored dossier's choice still wins.
  await page.locator('.wsTabClose').click()
  await app.saisirReference('mot123')
  await expect(page.locator('.wsSaveLabel')).toHaveText('Sauvegardé')
  await expect(page.locator('.wsMotoBtn')).toHaveAttribute('aria-pressed', 'false')
})

test('a cover that ended before the window reads the same in the column and on the timeline', async ({ page }) => {
  await ouvrirCas(page, {
    periodes: [{ type: 'auto', debut: '01/01/2018', fin: '31/12/2020', indicatif: '', echeance: '01/01', immat: '' }],
  })
  await expect(page.locator('.wsFriseTotalManquants')).toHaveText('36\u2009mois')
  await expect(page.locator('.wsFriseTotalMois')).toHaveText('0\u2009mois')
  await expect(page.locator('.wsGapAlerte')).toBeVisible()
  await expect(ligne(page, 'Mois assurance').locator('.wsFriseVal')).toHaveText('0 mois')
  await expect(ligne(page, 'Interruption').locator('.wsFriseVal')).toHaveText('36 mois')
})

test('a claim is drawn on the strip of the plate covered on its day', async ({ page }) => {
  await ouvrirCas(page, {
    periodes: [
      { type: 'auto', debut: '01/11/2021', fin: '31/12/2022', indicatif: '', echeance: '01/11', immat: 'AB-123-CD' },
      { type: 'auto', debut: '01/01/2023', fin: '31/08/2024', indicatif: '', echeance: '01/01', immat: 'EF-456-GH' },
    ],
    corrections: {
      sinistres_saisis: [
        { type: 'Vol', date: '05/10/2023', resp: null },
        { type: 'Matériel', date: '12/03/2022', resp: '50%' },
        { type: 'Corporel', date: '15/10/2021', resp: '100%' },
      ],
    },
  })
  await expect(page.locator('canvas.wsFriseCanvas')).toHaveCount(2)
  await expect.poll(() => textesDeBande(page, 1)).toContainEqual(expect.stringMatching(/^05\/10\/23 /))
  const premiere = await textesDeBande(page, 0)
  const seconde = await textesDeBande(page, 1)
  expect(premiere.filter((t) => t.startsWith('05/10/23 '))).toEqual([])
  expect(premiere).toContainEqual(expect.stringMatching(/^12\/03\/22 /))
  expect(seconde.filter((t) => t.startsWith('12/03/22 '))).toEqual([])
  // Covered by no plate, a claim goes on the first strip.
  expect(premiere).toContainEqual(expect.stringMatching(/^15\/10\/21 /))
})
