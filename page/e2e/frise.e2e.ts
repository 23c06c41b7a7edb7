import { type Page } from '@playwright/test'
import { expect, test } from './fixtures'

// The timeline of a case in a real browser: a history on two plates and periods without plate, so
// three strips. Every draw starts by clearing its canvas; an init script counts those clears per
// canvas and notes when a field is left, so the tests can tell a single redraw from a grow animation.

const HISTOIRE = {
  periodes: [
    { type: 'auto', debut: '01/01/2020', fin: '31/12/2021', indicatif: 'AXA', echeance: '01/01', immat: 'AB-123-CD' },
    { type: 'auto', debut: '01/01/2022', fin: '30/06/2022', indicatif: 'MAAF résilié', echeance: '01/01', immat: 'EF-456-GH' },
    { type: 'auto', debut: '15/09/2022', fin: '01/01/2024', indicatif: 'Allianz', echeance: '15/09', immat: '' },
  ],
  corrections: {
    sinistres_saisis: [
      { type: 'Matériel', date: '12/03/2021', resp: '50%' },
      { type: 'Vol', date: '05/10/2022', resp: null },
      { type: 'Corporel', date: '20/06/2023', resp: '100%' },
    ],
  },
  commentaire: '',
}

// Twenty periods of about five months over eight years (two plates and periods without plate, each
// with a note) and twenty claims: the size of case the budget is set for.
const PLAQUES = ['AB-123-CD', 'EF-456-GH', '']
const NOTES = ['AXA', 'MAAF résilié non paiement', 'Allianz', 'Prêt du véhicule', '']
const deux = (n: number) => String(n).padStart(2, '0')
const HISTOIRE_LONGUE = {
  periodes: Array.from({ length: 20 }, (_, i) => {
    const debut = new Date(2016, i * 5, 1 + (i % 3) * 4)
    const fin = new Date(debut.getFullYear(), debut.getMonth() + 4, debut.getDate() + 20 + (i % 4) * 10)
    const texte = (d: Date) => `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()}`
    return { type: 'auto', debut: texte(debut), fin: texte(fin), indicatif: NOTES[i % 5], echeance: texte(debut).slice(0, 5), immat: PLAQUES[i % 3] }
  }),
  corrections: {
    sinistres_saisis: Array.from({ length: 20 }, (_, i) => ({
      type: ['Matériel', 'Corporel', 'Vol', 'Bris de glace'][i % 4],
      date: `${deux(3 + i)}/${deux((i % 12) + 1)}/${2021 + Math.floor(i / 8)}`,
      resp: ['100%', '50%', '0%', null][i % 4],
    })),
  },
}

interface Trace {
  t: number
  i: number
}

declare global {
  interface Window {
    __dessins: { t: number; c: HTMLCanvasElement }[]
    __sorties: number[]
  }
}

async function instrumenter(page: Page): Promise<void> {
  await page.addInitScript(() => {
    window.__dessins = []
    window.__sorties = []
    const effacer = CanvasRenderingContext2D.prototype.clearRect
    CanvasRenderingContext2D.prototype.clearRect = function (...args: Parameters<typeof effacer>) {
      window.__dessins.push({ t: performance.now(), c: this.canvas })
      return effacer.apply(this, args)
    }
    document.addEventListener('focusout', () => window.__sorties.push(performance.now()), true)
  })
}

// Opens the page on a new case holding the history, effective date 01/01/2024, and waits until its
// strips have finished growing.
async function ouvrir(page: Page, histoire: object = HISTOIRE, bandes = 3, preferences: Record<string, string> = {}): Promise<void> {
  await instrumenter(page)
  // The stored list is written from a page of the same origin without the application, which
  // would write its own list when left.
  await page.goto('/favicon.ico')
  await page.evaluate(
    ([data, autres]) => {
      const liste = {
        counter: 1,
        activeId: 'ws_1',
        workspaces: [
          {
            id: 'ws_1',
            label: 'Nouveau',
            ref: '',
            dateEffet: new Date(2024, 0, 1).toISOString(),
            motoMode: false,
            modeAN: false,
            lastActivated: Date.now(),
            localData: data,
          },
        ],
      }
      localStorage.setItem('solvik_ws_local', JSON.stringify(liste))
      for (const [cle, valeur] of Object.entries(autres)) localStorage.setItem(cle, valeur)
    },
    [histoire, preferences] as const,
  )
  await page.goto('/')
  await expect(page.locator('canvas.wsFriseCanvas')).toHaveCount(bandes)
  await calme(page)
}

// Draws so far, each with the index of its canvas in the page.
async function dessins(page: Page): Promise<Trace[]> {
  return page.evaluate(() => {
    const toiles = Array.from(document.querySelectorAll('canvas.wsFriseCanvas'))
    return window.__dessins.map((d) => ({ t: d.t, i: toiles.indexOf(d.c) }))
  })
}

// Waits until no strip has drawn for 600 ms.
async function calme(page: Page): Promise<void> {
  await expect
    .poll(async () => page.evaluate(() => performance.now() - (window.__dessins.at(-1)?.t ?? 0)), { timeout: 10_000 })
    .toBeGreaterThan(600)
}

function parToile(traces: Trace[]): number[] {
  const n = [0, 0, 0]
  for (const d of traces) n[d.i]++
  return n
}

// The draws after the first `avant` ones, once some have come and the strips are still again.
async function depuis(page: Page, avant: number): Promise<Trace[]> {
  await expect.poll(async () => (await dessins(page)).length, { timeout: 10_000 }).toBeGreaterThan(avant)
  await calme(page)
  return (await dessins(page)).slice(avant)
}

async function images(page: Page): Promise<string[]> {
  return page.locator('canvas.wsFriseCanvas').evaluateAll((toiles) => toiles.map((c) => (c as HTMLCanvasElement).toDataURL()))
}

async function quitterChamp(page: Page, selecteur: string, ligne: number, texte: string): Promise<void> {
  const champ = page.locator('.pRow').nth(ligne).locator(selecteur)
  await champ.fill(texte)
  await champ.press('Enter')
}

for (const ratio of [1, 2]) {
  test.describe(`at a pixel ratio of ${ratio}`, () => {
    test.use({ deviceScaleFactor: ratio, viewport: { width: 1500, height: 940 } })

    test('each canvas holds its CSS size times the ratio, and follows a narrower window', async ({ page }) => {
      await ouvrir(page)
      const tailles = () =>
        page.locator('canvas.wsFriseCanvas').evaluateAll((toiles) =>
          toiles.map((c) => {
            const r = c.getBoundingClientRect()
            const t = c as HTMLCanvasElement
            return { w: t.width, h: t.height, cssW: Math.round(r.width), cssH: r.height, ratio: devicePixelRatio }
          }),
        )
      const avant = await tailles()
      for (const t of avant) {
        expect(t.ratio).toBe(ratio)
        expect([t.w, t.h]).toEqual([Math.round(t.cssW * ratio), Math.round(t.cssH * ratio)])
      }
      expect(avant.map((t) => t.cssH)).toEqual([expect.any(Number), expect.any(Number), expect.any(Number)])

      const nombre = (await dessins(page)).length
      await page.setViewportSize({ width: 1100, height: 940 })
      // The resize reaches the strips through their observers: wait for the redraw, then for quiet.
      await expect.poll(async () => (await dessins(page)).length, { timeout: 10_000 }).toBeGreaterThan(nombre)
      await calme(page)
      const apres = await tailles()
      expect(parToile(await depuis(page, nombre)).every((n) => n >= 1)).toBe(true)
      for (const [i, t] of apres.entries()) {
        expect(t.cssW).toBeLessThan(avant[i].cssW)
        expect([t.w, t.h]).toEqual([Math.round(t.cssW * ratio), Math.round(t.cssH * ratio)])
      }
    })
  })
}

test('the first draw grows the bars, then the strip stays still', async ({ page }) => {
  await ouvrir(page)
  const n = parToile(await dessins(page))
  // About 30 frames in 500 ms; a slow machine drops some.
  for (const c of n) expect(c).toBeGreaterThan(5)
})

test('dark mode repaints every strip once, at once, with other colours', async ({ page }) => {
  await ouvrir(page)
  const avant = await images(page)
  const nombre = (await dessins(page)).length
  await page.locator('.tpIcone').click()
  await expect(page.locator('html')).toHaveClass(/dark/)
  await calme(page)
  expect(parToile(await depuis(page, nombre))).toEqual([1, 1, 1])
  const apres = await images(page)
  for (const [i, image] of apres.entries()) expect(image).not.toBe(avant[i])
})

test('a note change redraws about 80 ms later without growing; an end date change grows again', async ({ page }) => {
  await ouvrir(page)
  let nombre = (await dessins(page)).length
  await quitterChamp(page, '.pIndicatif', 0, 'AXA bonus')
  await calme(page)
  const note = await depuis(page, nombre)
  expect(parToile(note)).toEqual([1, 1, 1])
  const sortie = (await page.evaluate(() => window.__sorties)).filter((t) => t < note[0].t).at(-1) ?? 0
  expect(note[0].t - sortie).toBeGreaterThanOrEqual(79)
  expect(note[0].t - sortie).toBeLessThan(400)

  nombre = (await dessins(page)).length
  await quitterChamp(page, '.pFin', 2, '01/12/2023')
  await calme(page)
  for (const c of parToile(await depuis(page, nombre))) expect(c).toBeGreaterThan(5)
})

test('the totals count up to the figures of the history', async ({ page }) => {
  await ouvrir(page)
  const total = page.locator('.wsFriseTotal')
  await expect(total.locator('.wsFriseTotalLigne').first()).toHaveText(
    'Couverture : 34\u2009mois — 32 mois pleins + 46j reliquat → +2',
  )
  await expect(total.locator('.wsFriseTotalManquants')).toHaveText('2\u2009mois')
  await expect(total.locator('.wsGapBadge')).toHaveText(['30/06/2022 → 15/09/2022 (2 mois et 16 j)'])
  await expect(total.locator('.wsGapAlerte')).toHaveCount(0)
  await expect(page.locator('.wsFriseLegendItem')).toHaveText(['AB-123-CD', 'EF-456-GH', 'Autres'])
  await expect(page.locator('.wsFriseEdges').first()).toHaveText(/01\/01\/2021\s*01\/01\/2024/)
})

test('a cover that ended before the window still shows its interruption and the alert', async ({ page }) => {
  const ancienne = { periodes: [{ type: 'auto', debut: '01/01/2016', fin: '31/12/2019', indicatif: '', echeance: '', immat: '' }] }
  await ouvrir(page, ancienne, 1)
  await expect(page.locator('.wsFriseTotalManquants')).toHaveText('36\u2009mois')
  await expect(page.locator('.wsGapBadge-final')).toHaveText('31/12/2019 → 01/01/2024 (48 mois et 1 j)')
  await expect(page.locator('.wsGapAlerte')).toHaveText(
    "Interruption de plus de 24 mois jusqu'à la date d'effet — perte du bonus (CRM à 1,00)",
  )
})

test('with the embedded face chosen, the fonts report it loaded and the strips paint', async ({ page }) => {
  await ouvrir(page, HISTOIRE, 3, { solvik_police: 'jakarta' })
  const etat = await page.evaluate(async () => {
    await document.fonts.ready
    return {
      faces: Array.from(document.fonts)
        .filter((f) => f.family.replace(/"/g, '') === 'Plus Jakarta Sans')
        .map((f) => f.status),
      corps: getComputedStyle(document.body).fontFamily.split(',')[0],
      peintes: Array.from(document.querySelectorAll('canvas.wsFriseCanvas')).map((c) => {
        const t = c as HTMLCanvasElement
        const pixels = t.getContext('2d')?.getImageData(0, 0, t.width, t.height).data ?? []
        let opaques = 0
        for (let i = 3; i < pixels.length; i += 4) if (pixels[i] !== 0) opaques++
        return opaques > 1000
      }),
    }
  })
  expect(etat).toEqual({ faces: ['loaded'], corps: '"Plus Jakarta Sans"', peintes: [true, true, true] })
})

test('at a pixel ratio of 2 the reference history paints the same pixels on every run', async ({ browser }) => {
  const prises: string[][] = []
  for (let run = 0; run < 2; run++) {
    const contexte = await browser.newContext({ deviceScaleFactor: 2, viewport: { width: 1500, height: 940 } })
    const page = await contexte.newPage()
    await ouvrir(page)
    prises.push(await images(page))
    await contexte.close()
  }
  expect(prises[0].every((image) => image.length > 1000)).toBe(true)
  expect(prises[1]).toEqual(prises[0])
})

test('the draw of three strips after the animation, in milliseconds (bench)', async ({ page }) => {
  test.skip(!process.env.TALVERA_BENCH, 'run by make bench')
  // Times the window-resize redraws: each strip's 120 ms timer builds its model and paints it.
  await page.addInitScript(() => {
    const w = window as unknown as { __durees: number[] }
    w.__durees = []
    const attendre = window.setTimeout
    window.setTimeout = ((f: TimerHandler, delai?: number, ...args: unknown[]) => {
      if (delai !== 120 || typeof f !== 'function') return attendre(f, delai, ...args)
      return attendre(() => {
        const t0 = performance.now()
        ;(f as () => void)()
        w.__durees.push(performance.now() - t0)
      }, delai)
    }) as typeof window.setTimeout
  })
  await ouvrir(page, HISTOIRE_LONGUE)
  const tours = 40
  for (let i = 0; i < tours; i++) {
    await page.evaluate(() => window.dispatchEvent(new Event('resize')))
    await page.waitForTimeout(180)
  }
  const durees = await page.evaluate(() => (window as unknown as { __durees: number[] }).__durees)
  expect(durees.length).toBe(3 * tours)
  const parTour = Array.from({ length: tours }, (_, i) => durees[3 * i] + durees[3 * i + 1] + durees[3 * i + 2])
  parTour.sort((a, b) => a - b)
  const mediane = parTour[Math.floor(tours / 2)]
  console.log(`timeline draw (3 strips, 20 periods, 20 claims, model and paint, Chromium): median ${mediane.toFixed(2)} ms, max ${parTour[tours - 1].toFixed(2)} ms (budget 8 ms)`)
})

// A small seeded generator: each run replays the same "random" sequence, so a failure repeats.
function generateur(graine: number): () => number {
  let etat = graine
  return () => {
    etat = (etat * 1103515245 + 12345) % 2 ** 31
    return etat / 2 ** 31
  }
}

const CHANGEMENTS: [string, readonly string[]][] = [
  ['.pDebut', ['01/01/2020', '01/06/2021', '15/02/2022']],
  ['.pFin', ['31/12/2021', '30/06/2022', '01/01/2024', '01/10/2023']],
  ['.pEcheance', ['01/01', '15/09', '01/03', '']],
  ['.pIndicatif', ['AXA', 'MAAF résilié', 'Allianz', '']],
]

// The history now in the table, read from its fields, with the claims of HISTOIRE.
async function histoireAffichee(page: Page): Promise<object> {
  const periodes = await page.locator('.pRow').evaluateAll((lignes) =>
    lignes.slice(0, 3).map((l) => {
      const valeur = (s: string) => (l.querySelector(s) as HTMLInputElement).value
      return {
        type: l.querySelector('.pTypeBtn')?.textContent?.trim().toLowerCase() ?? 'auto',
        debut: valeur('.pDebut'),
        fin: valeur('.pFin'),
        indicatif: valeur('.pIndicatif'),
        echeance: valeur('.pEcheance'),
        immat: valeur('.pImmatInput'),
      }
    }),
  )
  return { ...HISTOIRE, periodes }
}

for (const graine of [7, 29, 1234]) {
  test(`after random edits at random intervals the strips equal a fresh draw of the final data (seed ${graine})`, async ({ page, browser }) => {
    test.setTimeout(60_000)
    await ouvrir(page)
    const hasard = generateur(graine)
    const choisir = <T>(liste: readonly T[]): T => liste[Math.floor(hasard() * liste.length)]
    for (let i = 0; i < 14; i++) {
      const [selecteur, valeurs] = choisir(CHANGEMENTS)
      const champ = page.locator('.pRow').nth(Math.floor(hasard() * 3)).locator(selecteur)
      await champ.fill(choisir(valeurs))
      await champ.press('Tab')
      // From at once to past the grow animation, so edits land in every phase of a redraw.
      const attente = choisir([0, 0, 30, 60, 100, 150, 250, 400, 700])
      if (attente > 0) await page.waitForTimeout(attente)
    }
    await page.locator('.wsRefInput').focus()
    await calme(page)
    const finales = await images(page)

    const fraiche = await browser.newPage({ viewport: page.viewportSize() ?? undefined })
    await ouvrir(fraiche, await histoireAffichee(page), finales.length)
    const fraiches = await images(fraiche)
    await fraiche.close()
    // One flag a strip: the pictures themselves are too long to read in a report.
    expect(finales.map((image, i) => image === fraiches[i])).toEqual(fraiches.map(() => true))
  })
}
