import { describe, expect, it } from 'vitest'
import { CLE_PRINCIPALE, useConfirmStore } from './confirm'

describe('confirm store', () => {

  it('shows a plain text as the message under the default title and labels', () => {
    const confirm = useConfirmStore()
    void confirm.demander('Supprimer ?')
    expect(confirm.etat).toEqual({
      ouvert: true,
      opts: {
        titre: 'Confirmation',
        message: 'Supprimer ?',
        confirmer: 'Confirmer',
        annuler: 'Annuler',
        danger: false,
        choix: [],
        confirmerCle: undefined,
      },
    })
  })

  it.each([
    [true, true],
    ['confirmer', true],
    ['autre', true],
    [false, false],
  ])('demander answered %j resolves to %j', async (reponse, attendu) => {
    const confirm = useConfirmStore()
    const promesse = confirm.demander({ titre: 'T' })
    confirm.repondre(reponse)
    await expect(promesse).resolves.toBe(attendu)
    expect(confirm.etat?.ouvert).toBe(false)
  })

  it.each([
    [false, null],
    [true, CLE_PRINCIPALE],
    ['garder', 'garder'],
  ])('demanderChoix answered %j resolves to %j', async (reponse, attendu) => {
    const confirm = useConfirmStore()
    const promesse = confirm.demanderChoix({ choix: [{ cle: 'garder', label: 'Garder' }] })
    confirm.repondre(reponse)
    await expect(promesse).resolves.toBe(attendu)
  })

  it('settles a pending question as cancelled when a second one is asked', async () => {
    const confirm = useConfirmStore()
    const premiere = confirm.demander('Première')
    const seconde = confirm.demander('Seconde')
    await expect(premiere).resolves.toBe(false)
    expect(confirm.etat?.ouvert).toBe(true)
    expect(confirm.etat?.opts.message).toBe('Seconde')
    confirm.repondre(true)
    await expect(seconde).resolves.toBe(true)
  })

  it('settles a pending choice as none when another question is asked', async () => {
    const confirm = useConfirmStore()
    const premiere = confirm.demanderChoix({ choix: [{ cle: 'a', label: 'A' }] })
    void confirm.demander('Seconde')
    await expect(premiere).resolves.toBeNull()
  })
})
