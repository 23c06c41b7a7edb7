import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'
import { useWorkspacesStore } from '../workspace/workspaces'
import DossiersPanel from './DossiersPanel.vue'
import { LIGNES_AFFICHEES } from './affichage'
import { usePanneauDossiers } from './panneau'

// The panel's keys: Down and Up move the highlight within the rows found, Down past the last row
// drawn draws the next ones, Enter opens the highlighted dossier and closes the panel.

const NOMBRE = LIGNES_AFFICHEES + 5
let wrapper: VueWrapper

beforeEach(async () => {
  const items: Record<string, string> = {}
  for (let i = 0; i < NOMBRE; i++) {
    const ref = `R${String(i).padStart(3, '0')}`
    // R000 is the newest.
    const quand = new Date(Date.UTC(2024, 0, 1) - i * 60_000).toISOString()
    items[`talvera_portable_contrat_v2:${ref}`] = JSON.stringify({ ref, data: { commentaire: `cas ${i}` }, updated_at: quand })
  }
  planter(stockage, items)
  await useWorkspacesStore().wsAdd()
  wrapper = mount(DossiersPanel, { attachTo: document.body })
  usePanneauDossiers().ouvrir()
  await flushPromises()
})
afterEach(() => {
  wrapper.unmount()
})

const champ = () => document.querySelector<HTMLInputElement>('.dpChamp')!
const surligne = () => document.querySelector('.dpSurligne')?.getAttribute('data-ref')
const lignes = () => document.querySelectorAll('.dpLigne').length

async function touche(key: string, fois = 1): Promise<void> {
  for (let i = 0; i < fois; i++) champ().dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }))
  await flushPromises()
}

describe('the dossiers panel keys', () => {
  it('highlights the newest first, moves within the rows, and stops at the ends', async () => {
    expect(lignes()).toBe(LIGNES_AFFICHEES)
    expect(surligne()).toBe('R000')
    await touche('ArrowUp')
    expect(surligne()).toBe('R000')
    await touche('ArrowDown', 2)
    expect(surligne()).toBe('R002')
    await touche('ArrowUp')
    expect(surligne()).toBe('R001')
  })

  it('draws the next rows when Down passes the last one drawn', async () => {
    await touche('ArrowDown', LIGNES_AFFICHEES - 1)
    expect(surligne()).toBe(`R0${LIGNES_AFFICHEES - 1}`)
    await touche('ArrowDown')
    expect(lignes()).toBe(NOMBRE)
    expect(surligne()).toBe(`R0${LIGNES_AFFICHEES}`)
    await touche('ArrowDown', 10)
    expect(surligne()).toBe(`R0${NOMBRE - 1}`)
  })

  it('opens the highlighted dossier of the search with Enter', async () => {
    champ().value = 'cas 7'
    champ().dispatchEvent(new Event('input'))
    await flushPromises()
    expect(surligne()).toBe('R007')
    await touche('Enter')
    expect(useWorkspacesStore().activeWs?.ref).toBe('R007')
    expect(usePanneauDossiers().ouvert).toBe(false)
  })
})
