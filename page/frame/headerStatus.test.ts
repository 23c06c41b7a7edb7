import { describe, expect, it } from 'vitest'
import { statutEntete, TEXTE_ECHEC_ENREGISTREMENT, TEXTE_LOCAL, TEXTE_STOCKAGE_PLEIN, TEXTES_DISQUE } from './headerStatus'

describe('the header while something typed is not stored', () => {
  it.each([
    ['everything stored', false, false, TEXTE_LOCAL, false],
    ['a write refused for want of space', true, true, TEXTE_STOCKAGE_PLEIN, true],
    ['a write failed for another reason', false, true, TEXTE_ECHEC_ENREGISTREMENT, true],
  ])('%s', (_cas, plein, echec, texte, alerte) => {
    const statut = statutEntete('inactif', null, 0, { plein, echec })
    expect(statut.texte).toBe(texte)
    expect(statut.alerte === true).toBe(alerte)
  })

  it('never says the data is stored locally while a write fails', () => {
    expect(TEXTE_ECHEC_ENREGISTREMENT).toMatch(/ne sont pas enregistrées/)
    expect(statutEntete('aucune', null, 0, { echec: true }).texte).not.toBe(TEXTE_LOCAL)
  })

  it('keeps an update under way in front', () => {
    expect(statutEntete('telechargement', '1.1.0', 30, { echec: true })).toEqual(
      { texte: 'Téléchargement de la version 1.1.0… 30 %', maj: true })
  })
})

describe('the header while the storage does not reach the disk', () => {
  it.each([
    ['plein', /^Disque plein : rien de ce qui est saisi n'est conservé\. Libérez de la place/],
    ['lecture-seule', /^Dossier des données en lecture seule : rien de ce qui est saisi n'est conservé\./],
    ['inaccessible', /^Dossier des données inaccessible : rien de ce qui est saisi n'est conservé\./],
    ['relecture', /^Les données enregistrées ne se relisent pas : rien de ce qui est saisi n'est conservé\./],
  ] as const)('says plainly that nothing typed is kept, and why: %s', (cause, texte) => {
    const statut = statutEntete('aucune', null, 0, { disque: cause, plein: cause !== 'relecture', echec: true })
    expect(statut.texte).toBe(TEXTES_DISQUE[cause])
    expect(statut.texte).toMatch(texte)
    expect(statut.alerte).toBe(true)
  })

  it('puts a value that does not read back down to a full storage when the storage is full', () => {
    const statut = statutEntete('aucune', null, 0, { disque: 'relecture', plein: true, echec: true })
    expect(statut.texte).toMatch(/^Stockage plein : /)
    expect(statut.archiver).toBe(true)
  })

  it('keeps an update under way in front, and the usual text once the disk is reached', () => {
    expect(statutEntete('installation', '1.1.0', 100, { disque: 'plein' }).maj).toBe(true)
    expect(statutEntete('aucune', null, 0, { disque: null }).texte).toBe(TEXTE_LOCAL)
  })
})
