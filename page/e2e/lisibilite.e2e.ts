import { type Page } from '@playwright/test'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'
import { expect, test } from './fixtures'

// What the broker reads: the dossiers list in a narrow window, and typed values against
// placeholders in dark mode.

const cle = (ref: string) => CONTRAT_KEY_PREFIX + ref
function record(ref: string, updated_at: string, data: Record<string, unknown> = {}): string {
  return JSON.stringify({ user_id: 'local', ref, data: { dateEffet: null, motoMode: false, ...data }, version: 2, updated_at })
}

const DOSSIERS = {
  [cle('810MIA0001')]: record('810MIA0001', '2024-11-20T09:00:00.000Z', {
    commentaire: 'Relevé CMAM reçu, rappeler le client pour la carte grise du second véhicule',
    corrections: { immatriculation: 'AB-123-CD', nom_souscripteur: 'Élodie Martin-Dufresne', nom_cg: 'Société Transports Lefebvre' },
    periodes: [
      { type: 'auto', debut: '01/01/2020', fin: '31/12/2022', immat: 'EF-456-GH' },
      { type: 'auto', debut: '01/01/2023', fin: '31/12/2023', immat: 'JK-789-LM' },
    ],
  }),
  [cle('AURMA0002')]: record('AURMA0002', '2021-05-02T09:00:00.000Z', { corrections: { nom_souscripteur: 'Paul Durand' } }),
}

// The cells whose text runs past their box (cut, or spilling over the next one).
async function cellulesDebordantes(page: Page): Promise<string[]> {
  return page.locator('.dpTable th:not(.dpCoche), .dpTable td:not(.dpCoche)').evaluateAll((cellules) =>
    cellules
      .filter((c) => c.scrollWidth > c.clientWidth + 1 || Array.from(c.children).some((e) => e.scrollWidth > e.clientWidth + 1))
      .map((c) => (c.textContent ?? '').trim()),
  )
}

test.describe('at 1050 × 700', () => {
  test.use({ viewport: { width: 1050, height: 700 } })

  test('the dossiers list cuts no word: names, plates and the date of change show whole', async ({ page, app }) => {
    await app.planterCas(DOSSIERS)
    await page.keyboard.press('Control+o')
    await expect(page.locator('.dpLigne')).toHaveCount(2)
    expect(await cellulesDebordantes(page)).toEqual([])
    const corps = await page.locator('.dpCorps').evaluate((c) => [c.scrollWidth, c.clientWidth])
    expect(corps[0]).toBeLessThanOrEqual(corps[1])
    await expect(page.locator('.dpLigne').first()).toContainText('Élodie Martin-Dufresne')
    await expect(page.locator('.dpLigne').first()).toContainText('20/11/2024')
  })
})

function canaux(couleur: string): number[] {
  const m = /rgba?\(([^)]+)\)/.exec(couleur)
  if (!m) throw new Error(`couleur illisible : ${couleur}`)
  return m[1].split(',').map((x) => parseFloat(x))
}

// A colour over an opaque background, then the WCAG contrast of the two.
function contraste(texte: string, fond: string): number {
  const [r, v, b, a = 1] = canaux(texte)
  const f = canaux(fond)
  const pose = [r, v, b].map((c, i) => c * a + f[i] * (1 - a))
  const lum = (c: number[]) =>
    c.map((x) => x / 255).map((x) => (x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4)).reduce((s, x, i) => s + x * [0.2126, 0.7152, 0.0722][i], 0)
  const [l1, l2] = [lum(pose), lum(f)].sort((x, y) => y - x)
  return (l1 + 0.05) / (l2 + 0.05)
}

test('in dark mode a typed value reads at 4.5:1 and a placeholder at 3:1, visibly fainter', async ({ page, app }) => {
  await app.ouvrir()
  await page.locator('.tpIcone').click()
  await expect(page.locator('html')).toHaveClass(/dark/)
  await app.saisirReference('SOMBRE1')
  const ligne = page.locator('.pRow').first()
  await ligne.locator('.pDebut').fill('01/01/2020')
  await ligne.locator('.pDebut').press('Tab')
  const couleurs = await page.evaluate(() => {
    const saisi = document.querySelector('.pRow .pDebut') as HTMLElement
    const vide = document.querySelector('.pRow .pFin') as HTMLElement
    return {
      saisi: getComputedStyle(saisi).color,
      indication: getComputedStyle(vide, '::placeholder').color,
      carte: getComputedStyle(document.querySelector('.pTableCard') as HTMLElement).backgroundColor,
    }
  })
  const saisi = contraste(couleurs.saisi, couleurs.carte)
  const indication = contraste(couleurs.indication, couleurs.carte)
  expect(saisi).toBeGreaterThanOrEqual(4.5)
  expect(indication).toBeGreaterThanOrEqual(3)
  expect(saisi - indication).toBeGreaterThan(1)
})
