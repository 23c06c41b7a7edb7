import { describe, expect, it } from 'vitest'
import { avantRetrait, nDossiers, ongletsFermes } from './affichage'

describe('counts of dossiers in French', () => {
  it.each<[number, string, string, string]>([
    [1, '1 dossier', 'avant que son dossier ne soit retiré de ce poste.', "L'onglet ouvert de ce dossier sera fermé."],
    [3, '3 dossiers', 'avant que ses 3 dossiers ne soient retirés de ce poste.', 'Les onglets ouverts de ces dossiers seront fermés.'],
  ])('%i', (n, compte, archive, onglets) => {
    expect([nDossiers(n), avantRetrait(n), ongletsFermes(n)]).toEqual([compte, archive, onglets])
  })
})
