import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises } from '@vue/test-utils'
import { saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { useConfirmStore } from '../ui/confirm'
import { useWorkspacesStore } from '../workspace/workspaces'
import { choisirApresPlaque } from './plaqueConnue'

let store: ReturnType<typeof useWorkspacesStore>

beforeEach(async () => {
  // The dossiers are saved at one instant, so that they are offered in reference order (a
  // dossier changed later would come first).
  vi.useFakeTimers({ toFake: ['Date'] })
  vi.setSystemTime(new Date(2026, 11, 1, 10, 0, 0))
  store = useWorkspacesStore()
  await saveContrat(USER_ID, 'A1', { periodes: [{ immat: 'AB-123-CD' }] })
  await saveContrat(USER_ID, 'B2', { corrections: { immatriculation: 'ab123cd' } })
  await saveContrat(USER_ID, 'C3', { periodes: [{ immat: 'EF-456-GH' }] })
  // A plate typed as a reference once: the stored reference wins.
  await saveContrat(USER_ID, 'D4', { periodes: [{ immat: 'A1' }] })
  await store.wsAdd()
})
afterEach(() => {
  vi.unstubAllGlobals()
  vi.useRealTimers()
})

// Leaves the field on this text; the broker gives `reponse` to the question, if one is asked.
async function quitter(texte: string, reponse: string | boolean | null) {
  const confirmation = useConfirmStore()
  const issue = choisirApresPlaque(store.activeWs!, texte)
  await flushPromises()
  const question = confirmation.etat?.ouvert ? confirmation.etat.opts : null
  if (question && reponse !== null) confirmation.repondre(reponse)
  return { issue: await issue, question }
}

describe('a plate left in the reference field', () => {
  it.each(['A1', ' c3 ', 'XY-999-ZZ', 'NOUVEAU', ''])('asks nothing for %j (a reference, or no known plate)', async (texte) => {
    const { issue, question } = await quitter(texte, null)
    expect(question).toBeNull()
    expect(issue).toBe('reference')
  })

  it('offers every dossier of the plate, with or without dashes, and opens the one chosen', async () => {
    const { issue, question } = await quitter('ab 123-cd', 'B2')
    expect(question?.message).toBe("« AB 123-CD » n'est pas une référence enregistrée, mais l'immatriculation de 2 dossiers : A1, B2.")
    expect(question?.confirmer).toBe('Ouvrir A1')
    expect(question?.choix.map((c) => c.label)).toEqual(['Ouvrir B2', 'Nouveau dossier « AB 123-CD »'])
    expect(issue).toBe('ouvert')
    expect(store.activeWs?.ref).toBe('B2')
  })

  it.each([
    ['the dossier proposed', true, 'ouvert', 'C3'],
    ['a new dossier under the text', 'nouveau', 'reference', ''],
    ['nothing (cancelled)', false, 'annule', ''],
  ] as const)('the broker may choose %s', async (_cas, reponse, attendue, ref) => {
    const { issue } = await quitter('EF456GH', reponse)
    expect(issue).toBe(attendue)
    expect(store.activeWs?.ref).toBe(ref)
  })
})
