import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import { COLONNES, type ChampHistorique, libellesCorrections } from './champs'
import ValidationAuto from './ValidationAuto.vue'
import ValidationMoto from './ValidationMoto.vue'
import { ligne, testWorkspace } from '../../test/testWorkspace'

function champsDe(nom: 'auto' | 'moto'): ChampHistorique[] {
  const colonne = COLONNES[nom]
  return [...colonne.groupes.flatMap((g) => g.champs), ...colonne.historiques.flatMap((h) => h.champs)]
}

describe.each([
  ['auto', ValidationAuto],
  ['moto', ValidationMoto],
] as const)('the %s column drawn from its list', (nom, Colonne) => {
  it('shows exactly the listed rows, in order, with their group titles', () => {
    const w = mount(Colonne, { props: { ws: testWorkspace() } })
    expect(w.findAll('.wsValLabel').map((l) => l.text())).toEqual(champsDe(nom).map((c) => c.label))
    expect(w.findAll('.wsValGroupTitle').map((t) => t.text())).toEqual([...COLONNES[nom].groupes.map((g) => g.titre), 'Antécédents'])
  })

  it('puts each history in its own block of "Antécédents"', () => {
    const w = mount(Colonne, { props: { ws: testWorkspace() } })
    const historiques = COLONNES[nom].historiques
    const blocs = historiques.length > 1 ? w.findAll('.wsAntecBlock') : [w.findAll('.wsValGroup').at(-1)!]
    expect(blocs.map((b) => b.findAll('.wsValLabel').map((l) => l.text()))).toEqual(historiques.map((h) => h.champs.map((c) => c.label)))
    expect(blocs.map((b) => b.findAll('.sinForm').length)).toEqual(historiques.map(() => 1))
  })

  it('binds each typed row to its key, with its placeholder', async () => {
    const ws = testWorkspace()
    const w = mount(Colonne, { props: { ws } })
    for (const c of champsDe(nom)) {
      if (c.kind === 'mois' || c.kind === 'interruption') {
        expect(ligne(w, c.label).find('.wsFriseVal').exists()).toBe(true)
        continue
      }
      ws.data = {}
      const rangee = w.findAll('.wsValField').filter((r) => r.find('.wsValLabel').text() === c.label)
      // labels repeat only across the two histories of the motorcycle column, never with a key
      const controle = rangee.at(-1)!.find('.wsValControl')
      if (c.kind === 'liste') await controle.find('select').setValue(c.options[0])
      else if (c.kind === 'boutons') await controle.find('button').trigger('click')
      else {
        expect(controle.find('input').attributes('placeholder')).toBe(c.placeholder)
        await controle.find('input').setValue('12')
      }
      expect(Object.keys(ws.data.corrections ?? {})).toEqual([c.cle])
    }
  })
})

describe('the labels of correction keys', () => {
  it.each<[boolean, string, string]>([
    [false, 'crm_declare', 'CRM déclaré'],
    [true, 'crm_declare', 'CRM auto'],
    [false, 'date_permis', 'Permis'],
    [true, 'date_permis', 'Permis'],
    [true, 'date_permis_moto', 'Permis moto'],
    [false, 'nom_souscripteur', 'Nom'],
    [false, 'resiliation', 'Résiliation'],
    [false, 'immatriculation', 'Immatriculation'],
  ])('moto %s: %s is "%s"', (moto, cle, label) => {
    expect(libellesCorrections(moto)[cle]).toBe(label)
  })
})
