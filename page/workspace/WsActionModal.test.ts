import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { nextTick } from 'vue'
import WsActionModal from './WsActionModal.vue'
import { useCloseRequestsStore, type WsActionType } from './closeRequests'
import { useWorkspacesStore } from './workspaces'
import { WS_LIST_KEY, type SaveState, type Workspace } from './workspaceTypes'
import { getContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { stockage } from '../test/setup'

// The real contracts store over the test local storage; `refuserEcritures` makes it refuse its
// writes as a full storage does, while the workspace list still writes.
function refuserEcritures(): void {
  stockage.refuserCle = (cle) => cle !== WS_LIST_KEY
}

async function enregistre(ref: string): Promise<Record<string, unknown> | undefined> {
  return (await getContrat(USER_ID, ref))?.data
}

const TEXTE_LOCAL =
  'Les données de cette affaire nouvelle ne sont sauvegardées que sur cet appareil. Elles seront perdues définitivement.'

let store: ReturnType<typeof useWorkspacesStore>
let requetes: ReturnType<typeof useCloseRequestsStore>
let wrapper: VueWrapper

async function wsDeTest(saveState: SaveState, saisie: Partial<Workspace> = {}): Promise<Workspace> {
  const ws = await store.wsAdd()
  if (!ws) throw new Error('aucun espace')
  Object.assign(ws, { saveState, data: { commentaire: 'saisie' }, ...saisie })
  return ws
}

async function demander(type: WsActionType, ws: Workspace): Promise<void> {
  requetes.action = { type, wsId: ws.id }
  await nextTick()
}

function dialogue() {
  const el = document.body.querySelector('.wsModal')
  return el && {
    titre: el.querySelector('.wsModalTitle')?.textContent?.trim(),
    texte: el.querySelector('.wsModalText')?.textContent?.trim(),
    boutons: [...el.querySelectorAll('button')].map((b) => `${b.textContent?.trim()} [${b.className}]`),
  }
}

async function cliquer(texte: string): Promise<void> {
  const bouton = [...document.body.querySelectorAll<HTMLButtonElement>('.wsModal button')].find(
    (b) => b.textContent?.trim() === texte,
  )
  if (!bouton) throw new Error(`bouton absent : ${texte}`)
  bouton.click()
  await flushPromises()
}

describe('WsActionModal', () => {
  beforeEach(() => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    store = useWorkspacesStore()
    requetes = useCloseRequestsStore()
    wrapper = mount(WsActionModal, { attachTo: document.body })
  })

  afterEach(() => {
    wrapper.unmount()
    vi.restoreAllMocks()
  })

  it.each<[WsActionType, SaveState, Partial<Workspace>, object]>([
    ['close', 'dirty', { ref: 'AB123' }, {
      titre: 'Fermer cet espace ?',
      texte: 'Des modifications ne sont pas encore sauvegardées.',
      boutons: ['Annuler [btn]', 'Sauvegarder et fermer [btn btnPrimary]', 'Fermer sans sauvegarder [btn btnDanger]'],
    }],
    ['close', 'local', {}, {
      titre: 'Fermer cet espace ?',
      texte: TEXTE_LOCAL,
      boutons: ['Annuler [btn]', 'Fermer sans sauvegarder [btn btnDanger]'],
    }],
    ['clear', 'dirty', { ref: 'AB123' }, {
      titre: 'Effacer cet espace ?',
      texte: "Des modifications n'ont pas encore été sauvegardées. Que souhaitez-vous faire ?",
      boutons: ['Annuler [btn]', "Sauvegarder d'abord [btn btnPrimary]", 'Effacer [btn btnDanger]'],
    }],
    ['clear', 'error', { ref: 'AB123' }, {
      titre: 'Effacer cet espace ?',
      texte: "Des modifications n'ont pas encore été sauvegardées. Que souhaitez-vous faire ?",
      boutons: ['Annuler [btn]', "Sauvegarder d'abord [btn btnPrimary]", 'Effacer [btn btnDanger]'],
    }],
    ['clear', 'local', {}, {
      titre: 'Effacer cet espace ?',
      texte: TEXTE_LOCAL,
      boutons: ['Annuler [btn]', 'Effacer [btn btnDanger]'],
    }],
    ['clear', 'saved', { ref: 'AB123' }, {
      titre: 'Effacer cet espace ?',
      texte: "L'espace sera remis à zéro. Le dossier reste enregistré sur cet appareil : re-saisir la référence le restaurera.",
      boutons: ['Annuler [btn]', 'Effacer [btn btnDanger]'],
    }],
  ])('a "%s" request on a workspace in state %s shows its dialog', async (type, etat, saisie, attendu) => {
    await demander(type, await wsDeTest(etat, saisie))
    expect(dialogue()).toEqual(attendu)
    expect(document.body.querySelector('.wsModal')?.getAttribute('aria-modal')).toBe('true')
  })

  it('shows nothing when the workspace of the request has been closed', async () => {
    const ws = await wsDeTest('dirty', { ref: 'AB123' })
    await wsDeTest('empty')
    await demander('close', ws)
    store.doClose(ws.id)
    await nextTick()
    expect(dialogue()).toBeNull()
  })

  it('"Annuler" only dismisses', async () => {
    const ws = await wsDeTest('dirty', { ref: 'AB123' })
    await demander('close', ws)
    await cliquer('Annuler')
    expect(requetes.action).toBeNull()
    expect(store.getWs(ws.id)).not.toBeNull()
    expect(dialogue()).toBeNull()
  })

  it('"Sauvegarder et fermer" saves, then closes', async () => {
    await wsDeTest('empty')
    const ws = await wsDeTest('dirty', { ref: 'AB123', data: { commentaire: 'à garder' } })
    await demander('close', ws)
    await cliquer('Sauvegarder et fermer')
    expect((await enregistre('AB123'))?.commentaire).toBe('à garder')
    expect(store.getWs(ws.id)).toBeNull()
  })

  it('"Sauvegarder et fermer" keeps the workspace open when the save fails', async () => {
    await wsDeTest('empty')
    const ws = await wsDeTest('dirty', { ref: 'AB123' })
    refuserEcritures()
    await demander('close', ws)
    await cliquer('Sauvegarder et fermer')
    expect(store.getWs(ws.id)?.saveState).toBe('error')
  })

  it.each(['dirty', 'local'] as const)('"Fermer sans sauvegarder" closes a %s workspace without saving', async (etat) => {
    await wsDeTest('empty')
    const ws = await wsDeTest(etat, etat === 'dirty' ? { ref: 'AB123' } : {})
    await demander('close', ws)
    await cliquer('Fermer sans sauvegarder')
    expect(store.getWs(ws.id)).toBeNull()
    expect(await enregistre('AB123')).toBeUndefined()
  })

  it('"Sauvegarder d\'abord" saves, then clears', async () => {
    const ws = await wsDeTest('dirty', { ref: 'AB123', data: { commentaire: 'à garder' } })
    await demander('clear', ws)
    await cliquer("Sauvegarder d'abord")
    expect((await enregistre('AB123'))?.commentaire).toBe('à garder')
    expect(store.getWs(ws.id)).toMatchObject({ ref: '', saveState: 'empty', data: {} })
  })

  it('"Sauvegarder d\'abord" does not clear when the save fails', async () => {
    const ws = await wsDeTest('dirty', { ref: 'AB123', data: { commentaire: 'à garder' } })
    refuserEcritures()
    await demander('clear', ws)
    await cliquer("Sauvegarder d'abord")
    expect(store.getWs(ws.id)).toMatchObject({ ref: 'AB123', saveState: 'error', data: { commentaire: 'à garder' } })
  })

  it('"Effacer" clears at once', async () => {
    const ws = await wsDeTest('local')
    await demander('clear', ws)
    await cliquer('Effacer')
    expect(store.getWs(ws.id)).toMatchObject({ saveState: 'empty', data: {} })
    expect(requetes.action).toBeNull()
  })

  it.each([
    ['press and release on the background dismisses', '.wsModalOverlay', '.wsModalOverlay', null],
    ['press inside, release on the background keeps it', '.wsModal', '.wsModalOverlay', 'close'],
  ])('%s', async (_cas, pression, relache, attendu) => {
    const ws = await wsDeTest('dirty', { ref: 'AB123' })
    await demander('close', ws)
    document.body.querySelector(pression)?.dispatchEvent(new Event('pointerdown', { bubbles: true }))
    document.body.querySelector(relache)?.dispatchEvent(new MouseEvent('click', { bubbles: true }))
    expect(requetes.action?.type ?? null).toBe(attendu)
  })
})
