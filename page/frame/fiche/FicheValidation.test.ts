import { beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import { dayFromYMD } from '../../domain/days'
import FriseCanvas from '../../timeline/FriseCanvas.vue'
import FriseTotal from '../../timeline/FriseTotal.vue'
import ValidationAuto from '../../case/validation/ValidationAuto.vue'
import ValidationMoto from '../../case/validation/ValidationMoto.vue'
import { testWorkspace, ligne } from '../../test/testWorkspace'
import type { Workspace } from '../../workspace/workspaceTypes'
import FicheValidation from './FicheValidation.vue'
import { nomFichierFiche } from './ficheChamps'
import { useConfigStore } from '../../stores/configStore'

beforeEach(() => {
  document.body.className = ''
  vi.stubGlobal('requestAnimationFrame', () => 0)
  vi.stubGlobal('cancelAnimationFrame', () => {})
})

const E = dayFromYMD(2025, 3, 1)
const IMPRIME = new Date(2026, 11, 15, 9, 5)
const p = (type: string, debut: string, fin: string, extra: Record<string, string> = {}) => ({
  type,
  debut,
  fin,
  indicatif: '',
  echeance: '',
  immat: '',
  ...extra,
})

function fiche(ws: Workspace) {
  return mount(FicheValidation, {
    props: { ws, version: '1.0.2', imprimeLe: IMPRIME },
    global: { stubs: { FriseCanvas: true } },
  })
}

// The printed value of a labelled row of a block of the sheet.
function valeurs(w: ReturnType<typeof fiche>, bloc: string): Record<string, string> {
  const section = w.findAll('.ficheBloc').find((s) => s.find('h2').exists() && s.find('h2').text() === bloc)
  if (!section) throw new Error(`no block ${bloc}`)
  return Object.fromEntries(section.findAll('.ficheGrille > div').map((d) => [d.find('dt').text(), d.find('dd').text()]))
}

function entete(w: ReturnType<typeof fiche>): Record<string, string> {
  return Object.fromEntries(w.findAll('.ficheEntete .ficheGrille > div').map((d) => [d.find('dt').text(), d.find('dd').text()]))
}

// A car case whose declared 0.85 is below what a licence of one year allows (a red warning), with
// a gap in the window.
function casAuto(): Workspace {
  return testWorkspace(
    {
      periodes: [p('auto', '01/03/2022', '01/03/2023', { echeance: '01/03', immat: 'AB-123-CD' }), p('auto', '01/06/2023', '01/03/2025')],
      corrections: {
        crm_declare: '0.85',
        date_permis: '15/02/2024',
        immatriculation: 'AB-123-CD',
        nom_cg: '  ',
        sinistres_saisis: [
          { type: 'Matériel', date: '10/10/2023', resp: '100%' },
          { type: 'Vol', date: '', resp: null, retire: true },
        ],
      },
      commentaire: '<b>Vu</b> le relevé\nsecond ligne',
    },
    { ref: 'AB123', dateEffet: E, saveState: 'saved' },
  )
}

describe('header and typed fields', () => {
  it('prints the reference, the date, the kind, the time of printing and the program', () => {
    const w = fiche(casAuto())
    expect(w.find('h1').text()).toBe('Fiche de validation des antécédents')
    expect(entete(w)).toEqual({
      Référence: 'AB123',
      Produit: '—',
      "Date d'effet": '01/03/2025',
      Véhicule: 'Auto',
      'Imprimée le': '15/12/2026 à 09:05',
      Programme: 'Talvera Portable 1.0.2',
    })
  })

  it('prints only the filled fields, trimmed', () => {
    const w = fiche(casAuto())
    expect(valeurs(w, 'Véhicule')).toEqual({ Immatriculation: 'AB-123-CD' })
    expect(valeurs(w, 'Permis')).toEqual({ Permis: '15/02/2024' })
  })

  it('a case with no effective date prints "—" for the date and the figures', () => {
    const ws = casAuto()
    ws.dateEffet = null
    const w = fiche(ws)
    expect(entete(w)["Date d'effet"]).toBe('—')
    expect(valeurs(w, 'Antécédents')).toMatchObject({ 'Mois assurance': '—', Interruption: '—' })
  })
})

describe('the brokerage, the coefficient and the signature', () => {
  it('prints the brokerage in the head and at the foot, with room to sign', () => {
    useConfigStore().replaceConfig({
      talvera: { cabinet: { nom: 'Cabinet Martin', orias: '07 012 345', adresse: '3 place du Marché\n69002 Lyon', telephone: '04 78 00 00 00' } },
    })
    const w = fiche(casAuto())
    expect(w.find('.ficheCabinet').findAll('strong, span').map((e) => e.text())).toEqual([
      'Cabinet Martin',
      'ORIAS n° 07 012 345',
      '3 place du Marché, 69002 Lyon',
      'Tél. 04 78 00 00 00',
    ])
    expect(w.find('.ficheEtablie').text()).toBe('Établie le 15/12/2026 à 09:05 par Cabinet Martin')
    expect(w.find('.ficheCadreSignature').text()).toBe('Signature et cachet')
  })

  it('leaves the head without a brokerage and a blank to fill at the foot when none is set', () => {
    const w = fiche(casAuto())
    expect(w.find('.ficheCabinet').exists()).toBe(false)
    expect(w.find('.ficheEtablie').text()).toBe('Établie le 15/12/2026 à 09:05 par')
    expect(w.find('.ficheEtablie .ficheBlanc').exists()).toBe(true)
  })

  it('writes the declared coefficient with a decimal comma, and leaves unreadable text as typed', () => {
    const ws = casAuto()
    expect(valeurs(fiche(ws), 'Antécédents')['CRM déclaré']).toBe('0,85')
    ws.data.corrections!.crm_declare = 'voir RI'
    expect(valeurs(fiche(ws), 'Antécédents')['CRM déclaré']).toBe('voir RI')
  })
})

describe('figures and warnings as the validation column shows them', () => {
  it.each([
    ['car', false, ValidationAuto, [['Antécédents', 'Mois assurance', 'Interruption', 'CRM déclaré']]],
    [
      'motorcycle',
      true,
      ValidationMoto,
      [
        ['Antécédents auto', 'Mois ass. auto', 'Interruption', 'CRM auto'],
        ['Antécédents moto', 'Mois ass. moto', 'Interruption', 'CRM moto'],
      ],
    ],
  ] as const)('%s case', (_nom, moto, Colonne, histoires) => {
    const ws = casAuto()
    ws.motoMode = moto
    ws.data.periodes = [...(ws.data.periodes ?? []), p('moto', '01/01/2024', '01/02/2025')]
    ws.data.corrections = { ...ws.data.corrections, crm_declare_moto: '0.50', date_permis_auto: '15/02/2024', date_permis_moto: '01/01/2020' }
    const ecran = mount(Colonne, { props: { ws } })
    const w = fiche(ws)
    const moisEcran = ecran.findAll('.wsValField').filter((l) => /^Mois/.test(l.find('.wsValLabel').text()))
    const interruptions = ecran.findAll('.wsValField').filter((l) => l.find('.wsValLabel').text() === 'Interruption')
    histoires.forEach(([bloc, mois, interruption, crm], i) => {
      const v = valeurs(w, bloc)
      expect(v[mois]).toBe(moisEcran[i].find('.wsValControl').text())
      expect(v[interruption]).toBe(interruptions[i].find('.wsValControl').text())
      const badge = ligne(ecran, crm).find('.wsVigilBadge')
      // the warnings at the top of the sheet, in the verdict of their history, with the minimum
      const verdict = w.find(`.ficheVerdict [data-historique="${moto ? ['auto', 'moto'][i] : 'auto'}"]`)
      const alerte = verdict.classes().some((c) => c === 'ficheAlerte-red' || c === 'ficheAlerte-amber')
      expect(alerte).toBe(badge.exists())
      expect(w.findAll('.ficheBloc').find((s) => s.find('h2').text() === bloc)!.find('.ficheAlerte').exists()).toBe(false)
      if (!badge.exists()) return
      expect(verdict.findAll('p:not(.ficheVerdictMinimum)').map((t) => t.text()).join('\n\n')).toBe(badge.attributes('aria-label'))
      expect(verdict.find('.ficheVerdictMinimum').text()).toBe(ligne(ecran, crm).find('.wsValMinimum').text())
      const level = badge.classes().includes('wsVigilBadge-red') ? 'Alerte' : 'À vérifier'
      expect(verdict.find('.ficheNiveau').text()).toBe(moto ? `${crm} — ${level}` : level)
    })
    expect(w.find('.ficheAlerte-red').exists()).toBe(true)
  })
})

describe('periods, claims, comment and timeline', () => {
  it('prints the filled rows with their months and the claims with the withdrawn one marked', () => {
    const w = fiche(casAuto())
    const periodes = w.findAll('.ficheTable').find((t) => t.find('caption').text() === 'Périodes')!
    expect(periodes.findAll('tbody tr').map((r) => r.findAll('td').map((c) => c.text()))).toEqual([
      ['Auto', '01/03/2022', '01/03/2023', '12', '01/03', 'AB-123-CD', ''],
      ['Auto', '01/06/2023', '01/03/2025', '21', '', '', ''],
    ])
    const sinistres = w.find('.ficheSinistres')
    expect(sinistres.find('.ficheSinistresTitre').text()).toBe('Sinistres :')
    expect(sinistres.findAll('.ficheSinistre').map((c) => c.text())).toEqual(['Matériel 10/10/2023 100%', 'Vol — — à retirer'])
  })

  it('names the relevé each period was read from, its insurer and its "arrêté au" date', () => {
    const ws = casAuto()
    ws.data.corrections!.releves_lus = [
      { assureur: 'Mutuelle Aubrac', arrete_au: '02/04/2023', crm: '0.80', periodes: [{ debut: '01/03/2022', fin: '01/03/2023' }] },
      { assureur: 'Boréal Assurances', arrete_au: '10/05/2025', periodes: [{ debut: '01/06/2023', fin: '31/12/2024' }] },
      'abîmé',
    ]
    const w = fiche(ws)
    const periodes = w.findAll('.ficheTable').find((t) => t.find('caption').text() === 'Périodes')!
    expect(periodes.findAll('th').map((c) => c.text()).at(-1)).toBe('Relevé')
    // The second period was typed over the relevé's dates: it is the broker's, not the relevé's.
    expect(periodes.findAll('tbody tr').map((r) => r.findAll('td').at(-1)!.text())).toEqual(['Mutuelle Aubrac, arrêté au 02/04/2023', ''])
  })

  it('prints stored text as text, never as markup', () => {
    const w = fiche(casAuto())
    const commentaire = w.find('.ficheCommentaire')
    expect(commentaire.text()).toBe('<b>Vu</b> le relevé\nsecond ligne')
    expect(commentaire.find('b').exists()).toBe(false)
  })

  it('draws the timeline for print and shows the totals without counting up', () => {
    const w = fiche(casAuto())
    expect(w.findAllComponents(FriseCanvas).every((c) => c.props('impression') === true)).toBe(true)
    expect(w.findAllComponents(FriseCanvas).length).toBeGreaterThan(0)
    const total = w.findComponent(FriseTotal)
    expect(total.find('.wsFriseTotalMois').text()).toBe(`${total.vm.$props.totalMonths - 3}\u2009mois`)
  })

  it('marks the page as printing the sheet while it is mounted', () => {
    const w = fiche(casAuto())
    expect(document.body.classList.contains('ficheEnImpression')).toBe(true)
    w.unmount()
    expect(document.body.classList.contains('ficheEnImpression')).toBe(false)
  })
})

// The label and the shown value of each row of a validation column.
function rangeesEcran(ecran: VueWrapper): string[][] {
  return ecran.findAll('.wsValField').map((r) => {
    const champ = r.find<HTMLInputElement | HTMLSelectElement>('input, select')
    const bouton = r.find('button.active')
    const valeur = champ.exists() ? champ.element.value : bouton.exists() ? bouton.text() : r.find('.wsValControl').text()
    return [r.find('.wsValLabel').text(), valeur]
  })
}

describe('rows as the validation column shows them', () => {
  it.each([
    ['car', false, ValidationAuto],
    ['motorcycle', true, ValidationMoto],
  ] as const)('%s case: every filled row under the same label, in the same order, with the same value', async (_nom, moto, Colonne) => {
    const ws = casAuto()
    ws.motoMode = moto
    ws.data.corrections = {}
    const ecran = mount(Colonne, { props: { ws } })
    for (const [i, champ] of ecran.findAll('.wsValField input').entries()) await champ.setValue(`texte ${i}`)
    for (const liste of ecran.findAll('.wsValField select')) await liste.setValue(liste.findAll('option')[1].element.value)
    for (const bouton of ecran.findAll('.wsTriButtons button')) await bouton.trigger('click')
    const w = fiche(ws)
    const imprimees = w.findAll('.ficheBloc .ficheGrille > div').map((d) => [d.find('dt').text(), d.find('dd').text()])
    expect(imprimees).toEqual(rangeesEcran(ecran))
  })
})

describe('file name of the sheet', () => {
  it.each([
    ['810MIA00123', new Date(2026, 11, 15, 9, 5), 'fiche-810MIA00123-2026-12-15'],
    ['', new Date(2026, 0, 2), 'fiche-2026-01-02'],
    // only the letters and digits of whatever the reference holds
    ['../81 0/MIA', new Date(2026, 0, 2), 'fiche-810MIA-2026-01-02'],
  ])('names the sheet of reference %j', (reference, jour, nom) => {
    expect(nomFichierFiche(reference, jour)).toBe(nom)
  })
})

describe('detail of the coefficient', () => {
  it('prints under each history its detail, the same as the column shows, after the verdict', () => {
    // licence 01/06/2010, a claim of 10/10/2023 counted at 01/03/2024 (licence year 14)
    const ws = casAuto()
    ws.data.corrections!.date_permis = '01/06/2010'
    const w = fiche(ws)
    const bloc = w.findAll('.ficheBloc').find((s) => s.find('h2').text() === 'Antécédents')!
    const sections = Array.from(w.element.children)
    expect(sections.indexOf(w.find('.ficheVerdict').element)).toBeLessThan(sections.indexOf(bloc.element))
    expect(w.find('.ficheVerdict .ficheAlerte-ok').text()).toBe(
      'Antécédents cohérents avec le coefficient déclaré (0,85 ; minimum atteignable 0,62)',
    )
    const lignes = bloc.findAll('.ficheDetail tr.wsDetailLigne').map((r) => r.find('td').text())
    expect(lignes).toEqual(Array.from({ length: 14 }, (_, i) => String(i + 1)))
    // in two tables side by side
    expect(bloc.findAll('.ficheDetail table')).toHaveLength(2)
    expect(bloc.find('.wsDetailMinimum').text()).toBe('Coefficient minimum atteignable : 0,62 (14 ans pleins de permis)')

    const colonne = mount(ValidationAuto, { props: { ws } })
    return colonne
      .find('button.wsDetailBouton')
      .trigger('click')
      .then(() => {
        // the same years, anniversaries, figures and claims (on paper the claims have a column)
        const vu = (racine: typeof bloc) => ({
          annees: racine.findAll('tr.wsDetailLigne').map((r) => [r.find('.wsDetailAnnee').text(), r.findAll('.wsDetailChemin').map((c) => c.text())]),
          sinistres: racine.findAll('.wsDetailSinistre').map((c) => c.text()),
          minimum: racine.find('.wsDetailMinimum').text(),
        })
        const ecran = vu(colonne.find('.wsDetailCalcul'))
        expect(ecran.annees).toHaveLength(14)
        expect(ecran.sinistres).toEqual([
          "Mat 100% 10/10/2023 — compté à l'anniversaire du permis du 01/06/2024 (calcul annuel de repli), survenu plus de 2 mois avant",
        ])
        expect(vu(bloc)).toEqual(ecran)
      })
  })
})
