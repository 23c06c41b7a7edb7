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

// Each row of a column as the broker sees it: its label, and the placeholder of its field or the
// text of its choices ("—" where a drop-down or a figure is still empty).
const RANGEES: Record<'auto' | 'moto', [string, string][]> = {
  auto: [
        ['Immatriculation', 'AA-123-BB'],
        ['1ère MEC', 'JJ/MM/YYYY'],
        ['Nom carte grise', 'Nom sur la carte grise…'],
        ['Financement', 'Leasing'],
        ['Puissance fisc.', 'CV…'],
        ['Usage', '—PrivéPrivé / trajet travailProfessionnelTous déplacements'],
        ['Date d\'acq.', 'JJ/MM/YYYY'],
        ['Nom', 'Nom du conducteur…'],
        ['Naissance', 'JJ/MM/YYYY'],
        ['Permis', 'JJ/MM/YYYY'],
        ['Type de permis', 'AM / BSR / A1…'],
        ['Origine permis', '—FrançaisEuropéenÉtranger'],
        ['PAD', 'JJ/MM/YYYY'],
        ['Mois assurance', '—'],
        ['Interruption', '—'],
        ['CRM déclaré', '0.00'],
        ['Résiliation', 'Résiliation…'],
  ],
  moto: [
        ['Immatriculation', 'AA-123-BB'],
        ['1ère MEC', 'JJ/MM/YYYY'],
        ['Nom carte grise', 'Nom sur la carte grise…'],
        ['Catégorie', 'Catégorie…'],
        ['Cylindrée', 'cm3…'],
        ['Date d\'acq.', 'JJ/MM/YYYY'],
        ['Financement', 'Leasing'],
        ['Usage', 'Usage moto…'],
        ['Nom', 'Nom du conducteur…'],
        ['Naissance', 'JJ/MM/YYYY'],
        ['Permis auto', 'JJ/MM/YYYY'],
        ['Permis moto', 'JJ/MM/YYYY'],
        ['Type de permis', 'A1 / A2 / A / B + 7h…'],
        ['Origine permis', '—FrançaisEuropéenÉtranger'],
        ['Mois ass. auto', '—'],
        ['Interruption', '—'],
        ['CRM auto', '0.00'],
        ['Résiliation', 'Résiliation…'],
        ['PAD moto', 'JJ/MM/YYYY'],
        ['Mois ass. moto', '—'],
        ['Interruption', '—'],
        ['CRM moto', '0.00'],
  ],
}

// What a row shows before anything is typed, as the list describes it.
function vueDe(c: ChampHistorique): string {
  switch (c.kind) {
    case 'texte':
    case 'crm':
      return c.placeholder
    case 'liste':
      return ['—', ...c.options].join('')
    case 'boutons':
      return c.options.map((o) => (typeof o === 'string' ? o : o.label)).join('')
    case 'mois':
    case 'interruption':
      return '—'
  }
}

describe.each(['auto', 'moto'] as const)('the list of the %s column', (nom) => {
  it('holds the rows of the screen, in order', () => {
    expect(champsDe(nom).map((c) => [c.label, vueDe(c)])).toEqual(RANGEES[nom])
  })
})

describe.each([
  ['auto', ValidationAuto],
  ['moto', ValidationMoto],
] as const)('the %s column drawn from its list', (nom, Colonne) => {
  it('shows exactly the listed rows, in order, with their group titles', () => {
    const w = mount(Colonne, { props: { ws: testWorkspace() } })
    const rangees = w.findAll('.wsValField').map((r) => {
      const champ = r.find('input')
      return [r.find('.wsValLabel').text(), champ.exists() ? champ.attributes('placeholder') : r.find('.wsValControl').text()]
    })
    expect(rangees).toEqual(champsDe(nom).map((c) => [c.label, vueDe(c)]))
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
