import { expect, test } from './fixtures'
import { readFileSync } from 'node:fs'

const VERSION = (JSON.parse(readFileSync(new URL('../package.json', import.meta.url), 'utf8')) as { version: string }).version

// The page under the real security policy: the frame renders, the policy blocks what it must,
// unknown routes show the application, and a stored dark theme paints dark from the start.

test('the header shows the brand, the version and the local-data status', async ({ page }) => {
  await page.goto('/')
  const entete = page.locator('.tpEntete')
  await expect(entete.locator('strong')).toHaveText('Talvera')
  await expect(entete.locator('.tpSousTitre')).toHaveText('Portable')
  await expect(entete.locator('.tpVersion')).toHaveText(`v${VERSION}`)
  await expect(entete.locator('.tpLocal')).toHaveText('Données enregistrées localement')
  await expect(page).toHaveTitle('Talvera')
})

test('the policy blocks inline handlers, remote images and remote requests while page scripts run', async ({
  page,
}) => {
  const violations: string[] = []
  page.on('console', (message) => {
    if (message.text().includes('Content Security Policy')) violations.push(message.text())
  })
  await page.goto('/')
  await expect(page.locator('.tpEntete')).toBeVisible() // the page's own scripts ran

  const resultat = await page.evaluate(async () => {
    const w = window as unknown as { inlineRan?: boolean }
    const bouton = document.createElement('button')
    bouton.setAttribute('onclick', 'window.inlineRan = true')
    document.body.append(bouton)
    bouton.click()

    const image = new Image()
    const imageChargee = new Promise<boolean>((done) => {
      image.onload = () => done(true)
      image.onerror = () => done(false)
    })
    image.src = 'http://192.0.2.10/pixel.png'

    let requeteBloquee = false
    try {
      await fetch('http://192.0.2.10/data.json')
    } catch {
      requeteBloquee = true
    }
    return { inlineRan: w.inlineRan === true, imageChargee: await imageChargee, requeteBloquee }
  })

  expect(resultat).toEqual({ inlineRan: false, imageChargee: false, requeteBloquee: true })
  await expect.poll(() => violations.length).toBeGreaterThanOrEqual(3)
  expect(violations.some((v) => v.includes('script-src') || v.includes('inline event handler'))).toBe(true)
  expect(violations.some((v) => v.includes('img-src'))).toBe(true)
  expect(violations.some((v) => v.includes('connect-src'))).toBe(true)
})

test('an unknown route shows the application with the policy', async ({ page }) => {
  const reponse = await page.goto('/dossiers/ABC123?onglet=2')
  expect(reponse?.status()).toBe(200)
  expect(reponse?.headers()['content-type']).toBe('text/html')
  expect(reponse?.headers()['content-security-policy']).toContain("script-src 'self' 'unsafe-inline' 'sha256-")
  await expect(page.locator('.tpEntete strong')).toHaveText('Talvera')
})

test('with the dark theme stored, the first paint is already dark', async ({ page }) => {
  await page.goto('/')
  await page.evaluate(() => localStorage.setItem('solvik_theme', 'dark'))
  // Stop the application script so only the document's own bootstrap can set the theme.
  await page.route('**/_kesto/*.js', (route) => route.abort())
  await page.reload()
  expect(await page.evaluate(() => document.documentElement.classList.contains('dark'))).toBe(true)
  expect(await page.evaluate(() => getComputedStyle(document.body).backgroundColor)).toBe('rgb(19, 23, 31)')
})

test('the theme button switches to dark mode and remembers it', async ({ page }) => {
  await page.goto('/')
  const bouton = page.locator('.tpIcone')
  await expect(bouton).toHaveAttribute('title', 'Mode sombre')
  await bouton.click()
  await expect(bouton).toHaveAttribute('title', 'Mode clair')
  expect(await page.evaluate(() => localStorage.getItem('solvik_theme'))).toBe('dark')
})

test('at 720 px or less the subtitle and the local-data status are hidden', async ({ page }) => {
  await page.setViewportSize({ width: 720, height: 700 })
  await page.goto('/')
  await expect(page.locator('.tpSousTitre')).toBeHidden()
  await expect(page.locator('.tpLocal')).toBeHidden()
  await page.setViewportSize({ width: 721, height: 700 })
  await expect(page.locator('.tpLocal')).toBeVisible()
})
