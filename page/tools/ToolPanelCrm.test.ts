import { mount } from '@vue/test-utils'
import { describe, expect, it } from 'vitest'
import { CRM_BAREME, CRM_MAX, majorationPourResp } from '../domain/crm'
import ToolPanelCrm from './ToolPanelCrm.vue'

const lireVirgule = (texte: string) => Number(texte.replace(',', '.'))

describe('ToolPanelCrm', () => {
  const panneau = mount(ToolPanelCrm)
  const lignes = panneau.findAll('.crmTbl tbody tr').map((tr) => tr.findAll('td'))

  it('prints the scale the CRM engine applies, year after year', () => {
    expect(lignes.map((cellules) => lireVirgule(cellules[1].text()))).toEqual([...CRM_BAREME])
  })

  it('prints the increases and the maximum the engine applies', () => {
    const facteurs = panneau.findAll('.crmMajCoef').map((f) => lireVirgule(f.text().replace('× ', '')))
    expect(facteurs).toEqual([majorationPourResp('100%')?.facteur, majorationPourResp('50%')?.facteur])
    const maximum = panneau.find('.crmMax').text()
    expect(maximum.startsWith('Maximum légal : ')).toBe(true)
    expect(lireVirgule(maximum.replace('Maximum légal : ', ''))).toBe(CRM_MAX)
  })

  it('shows the exact printed texts', () => {
    expect(panneau.find('.wsToolPanelTitle').text()).toBe('Évolution CRM auto')
    expect(panneau.findAll('.crmTbl th').map((th) => th.text())).toEqual(['Années sans sinistre', 'CRM', 'Var.'])
    expect(lignes.map((cellules) => cellules.map((c) => c.text()))).toEqual([
      ['Départ', '1,00', '\u2014'],
      ['1 an', '0,95', '\u22125%'],
      ['2 ans', '0,90', '\u22125%'],
      ['3 ans', '0,85', '\u22125%'],
      ['4 ans', '0,80', '\u22125%'],
      ['5 ans', '0,76', '\u22125%'],
      ['6 ans', '0,72', '\u22125%'],
      ['7 ans', '0,68', '\u22125%'],
      ['8 ans', '0,64', '\u22125%'],
      ['9 ans', '0,60', '\u22125%'],
      ['10 ans', '0,57', '\u22125%'],
      ['11 ans', '0,54', '\u22125%'],
      ['12 ans', '0,51', '\u22125%'],
      ['13+ ans', '0,50', 'plancher légal'],
    ])
    expect(panneau.findAll('.crmMajRow').map((r) => r.findAll('span').map((s) => s.text()))).toEqual([
      ['SR 100% responsable', '× 1,25'],
      ['SR 50% responsable', '× 1,125'],
      [],
    ])
  })

  it('mutes the starting variation and marks the legal floor', () => {
    expect(lignes[0][2].classes()).toContain('crmVarNeutre')
    expect(lignes[13][1].classes()).toEqual(expect.arrayContaining(['crmCoef', 'crmPlancher']))
    expect(lignes[13][2].classes()).toContain('crmPlancher')
    expect(panneau.findAll('.crmPlancher')).toHaveLength(2)
  })
})
