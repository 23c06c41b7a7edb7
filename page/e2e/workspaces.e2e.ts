import { expect, test, type Page } from '@playwright/test'

// Workspace tabs in a real browser: restore after a reload, the close and
// clear dialogs, the clean-up question and the limit of ten tabs.

const CONTRATS_KEY = 'talvera_portable_contrats_v1'
const TEXTE_LOCAL =
  'Les données de cette affaire nouvelle ne sont sauvegardées que sur cet appareil. Elles seront perdues définitivement.'

const onglets = (page: Page) => page.locator('.wsTab')
const onglet = (page: Page, i: number) => onglets(page).nth(i)
const point = (page: Page, i: number) => onglet(page, i).locator('.wsDot')
const dialogue = (page: Page) => page.locator('.wsModal')

async function ouvrir(page: Page): Promise<void> {
  await page.goto('/')
  await expect(onglets(page)).toHaveCount(1)
}

async function ajouterOnglets(page: Page, nombre: number): Promise<void> {
  for (let i = 0; i < nombre; i++) await page.locator('.wsAddBtn').click()
}

async function saisirReference(page: Page, reference: string): Promise<void> {
  const champ = page.locator('.wsRefInput')
  await champ.fill(reference)
  await champ.press('Enter')
}

// A fresh workspace shows its columns once it holds something: an effective
// date starts a new case.
async function saisirCommentaire(page: Page, texte: string): Promise<void> {
  const commentaire = page.locator('.commentInput')
  if ((await commentaire.count()) === 0) {
    await page.locator('.wsDateInput').fill('01/01/2025')
    await page.locator('.wsDateInput').press('Enter')
  }
  await commentaire.fill(texte)
}

async function effacerEspace(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Actions' }).click()
  await page.getByRole('menuitem', { name: 'Effacer' }).click()
}

// Makes the contracts store refuse every write, as a full storage does.
async function refuserEcrituresContrats(page: Page, refuser: boolean): Promise<void> {
  await page.evaluate(
    ([cle, actif]) => {
      const w = window as unknown as { setItemOrigine?: Storage['setItem'] }
      w.setItemOrigine ??= Storage.prototype.setItem
      const origine = w.setItemOrigine
      Storage.prototype.setItem = function (k: string, v: string) {
        if (actif && (k === cle || k.startsWith('talvera_portable_contrat_v2:'))) throw new DOMException('Le stockage est plein.', 'QuotaExceededError')
        return origine.call(this, k, v)
      }
    },
    [CONTRATS_KEY, refuser] as const,
  )
}

test('tabs and their content come back after a reload', async ({ page }) => {
  await ouvrir(page)
  await ajouterOnglets(page, 2)
  await expect(onglets(page)).toHaveCount(3)

  await onglet(page, 0).click()
  await saisirCommentaire(page, 'Rappeler le client')
  await expect(point(page, 0)).toHaveClass(/wsDot-local/)

  await onglet(page, 1).click()
  await saisirReference(page, 'ab123')
  await expect(onglet(page, 1).locator('.wsTabRef')).toHaveText('AB123')
  await saisirCommentaire(page, 'Dossier AB')
  await expect(point(page, 1)).toHaveClass(/wsDot-saved/)

  await onglet(page, 2).click()
  await page.reload()

  await expect(onglets(page).locator('.wsTabRef')).toHaveText(['Nouveau', 'AB123', 'Nouveau'])
  await expect(point(page, 0)).toHaveClass(/wsDot-local/)
  await expect(point(page, 1)).toHaveClass(/wsDot-saved/)
  await expect(onglet(page, 2)).toHaveClass(/active/)
  await onglet(page, 0).click()
  await expect(page.locator('.commentInput')).toHaveValue('Rappeler le client')
  await onglet(page, 1).click()
  await expect(page.locator('.commentInput')).toHaveValue('Dossier AB')
})

test('an empty tab closes at once, and the only empty tab stays', async ({ page }) => {
  await ouvrir(page)
  await ajouterOnglets(page, 1)
  await onglet(page, 1).locator('.wsTabClose').click()
  await expect(onglets(page)).toHaveCount(1)
  await onglet(page, 0).locator('.wsTabClose').click()
  await expect(onglets(page)).toHaveCount(1)
  await expect(dialogue(page)).toHaveCount(0)
})

test('closing a new case asks before discarding it', async ({ page }) => {
  await ouvrir(page)
  await ajouterOnglets(page, 1)
  await saisirCommentaire(page, 'Affaire nouvelle')
  await expect(point(page, 1)).toHaveClass(/wsDot-local/)

  await onglet(page, 1).locator('.wsTabClose').click()
  await expect(dialogue(page).locator('.wsModalTitle')).toHaveText('Fermer cet espace ?')
  await expect(dialogue(page).locator('.wsModalText')).toHaveText(TEXTE_LOCAL)
  await expect(dialogue(page).locator('button')).toHaveText(['Annuler', 'Fermer sans sauvegarder'])
  await dialogue(page).getByRole('button', { name: 'Annuler' }).click()
  await expect(dialogue(page)).toHaveCount(0)
  await expect(onglets(page)).toHaveCount(2)

  // A press inside the dialog released over the background keeps it open.
  await onglet(page, 1).locator('.wsTabClose').click()
  const boite = await dialogue(page).boundingBox()
  if (!boite) throw new Error('dialogue sans boîte')
  await page.mouse.move(boite.x + boite.width / 2, boite.y + boite.height / 2)
  await page.mouse.down()
  await page.mouse.move(5, 5)
  await page.mouse.up()
  await expect(dialogue(page)).toBeVisible()
  await page.locator('.wsModalOverlay').click({ position: { x: 5, y: 5 } })
  await expect(dialogue(page)).toHaveCount(0)

  await onglet(page, 1).locator('.wsTabClose').click()
  await dialogue(page).getByRole('button', { name: 'Fermer sans sauvegarder' }).click()
  await expect(onglets(page)).toHaveCount(1)
})

test('closing a dossier whose save failed offers to save it first', async ({ page }) => {
  await ouvrir(page)
  await saisirReference(page, 'cd456')
  await expect(point(page, 0)).toHaveClass(/wsDot-saved/)
  await refuserEcrituresContrats(page, true)
  await saisirCommentaire(page, 'Note à garder')
  await expect(point(page, 0)).toHaveClass(/wsDot-error/)

  await onglet(page, 0).locator('.wsTabClose').click()
  await expect(dialogue(page).locator('.wsModalTitle')).toHaveText('Fermer cet espace ?')
  await expect(dialogue(page).locator('.wsModalText')).toHaveText('Des modifications ne sont pas encore sauvegardées.')
  await expect(dialogue(page).locator('button')).toHaveText(['Annuler', 'Sauvegarder et fermer', 'Fermer sans sauvegarder'])

  await refuserEcrituresContrats(page, false)
  await dialogue(page).getByRole('button', { name: 'Sauvegarder et fermer' }).click()
  await expect(onglets(page).locator('.wsTabRef')).toHaveText(['Nouveau'])

  await saisirReference(page, 'CD456')
  await expect(page.locator('.commentInput')).toHaveValue('Note à garder')
})

test('clearing a new case warns that its data is kept only on this device', async ({ page }) => {
  await ouvrir(page)
  await saisirCommentaire(page, 'Affaire nouvelle')
  await effacerEspace(page)
  await expect(dialogue(page).locator('.wsModalTitle')).toHaveText('Effacer cet espace ?')
  await expect(dialogue(page).locator('.wsModalText')).toHaveText(TEXTE_LOCAL)
  await expect(dialogue(page).locator('button')).toHaveText(['Annuler', 'Effacer'])
  await dialogue(page).getByRole('button', { name: 'Effacer' }).click()
  await expect(page.locator('.commentInput')).toHaveCount(0)
  await expect(page.locator('.wsPlaceholder')).toBeVisible()
  await expect(point(page, 0)).toHaveClass(/wsDot-empty/)
})

test('clean-up closes filed and empty tabs, then asks before discarding a new case', async ({ page }) => {
  await ouvrir(page)
  await saisirReference(page, 'S1')
  await expect(point(page, 0)).toHaveClass(/wsDot-saved/)
  await ajouterOnglets(page, 2)
  await saisirCommentaire(page, 'Affaire nouvelle')
  await ajouterOnglets(page, 1)
  await expect(onglets(page)).toHaveCount(4)

  await page.locator('.wsCloseAllBtn').click()
  await expect(onglets(page)).toHaveCount(2)
  const question = page.locator('.cd')
  await expect(question.locator('.cdHead')).toContainText('Fermer aussi les espaces non sauvegardés ?')
  await expect(question.locator('.cdBody')).toHaveText(
    '1 espace contient une saisie non sauvegardée, dont 1 affaire(s) nouvelle(s) locale(s) qui seront perdues ' +
      'définitivement. Les dossiers avec référence seront sauvegardés avant fermeture.',
  )
  const confirmer = question.getByRole('button', { name: 'Fermer quand même' })
  await expect(confirmer).toHaveClass(/btnDanger/)
  await confirmer.click()
  await expect(onglets(page)).toHaveCount(1)
  await expect(page.locator('.wsCloseAllBtn')).toHaveCount(0)
})

test('the add button is disabled with ten tabs open', async ({ page }) => {
  await ouvrir(page)
  await ajouterOnglets(page, 9)
  await expect(onglets(page)).toHaveCount(10)
  await expect(page.locator('.wsAddBtn')).toBeDisabled()
  await expect(page.locator('.wsAddBtn')).toHaveCSS('opacity', '0.35')
  await expect(page.locator('.wsAddBtn')).toHaveCSS('pointer-events', 'none')
  await onglet(page, 0).locator('.wsTabClose').click()
  await expect(onglets(page)).toHaveCount(9)
  await expect(page.locator('.wsAddBtn')).toBeEnabled()
})

// The colour a style-sheet token resolves to, as the browser reports a background.
async function couleurJeton(page: Page, jeton: string): Promise<string> {
  return page.evaluate((j) => {
    const sonde = document.createElement('div')
    sonde.style.background = `var(${j})`
    document.body.appendChild(sonde)
    const couleur = getComputedStyle(sonde).backgroundColor
    sonde.remove()
    return couleur
  }, jeton)
}

test('save-state dots take their colours and the pill covers the active tab', async ({ page }) => {
  await ouvrir(page)
  await expect(point(page, 0)).toHaveCSS('background-color', await couleurJeton(page, '--muted'))
  await expect(point(page, 0)).toHaveCSS('opacity', '0.35')
  await saisirCommentaire(page, 'Affaire nouvelle')
  await expect(point(page, 0)).toHaveCSS('background-color', 'rgb(244, 114, 182)')

  await ajouterOnglets(page, 1)
  await saisirReference(page, 'EF789')
  await expect(point(page, 1)).toHaveCSS('background-color', await couleurJeton(page, '--green'))
  await refuserEcrituresContrats(page, true)
  await saisirCommentaire(page, 'Note')
  await expect(point(page, 1)).toHaveCSS('background-color', await couleurJeton(page, '--red'))
  await expect(point(page, 1)).toHaveCSS('animation-duration', '1.2s')
  await expect(point(page, 1)).toHaveCSS('animation-iteration-count', 'infinite')
  await refuserEcrituresContrats(page, false)

  const pilule = page.locator('.wsPill')
  await expect(pilule).toHaveCSS('opacity', '1')
  await expect
    .poll(async () => {
      const [p, o] = [await pilule.boundingBox(), await onglet(page, 1).boundingBox()]
      return p && o ? Math.round(Math.abs(p.x - o.x) + Math.abs(p.width - o.width)) : -1
    })
    .toBe(0)
})
