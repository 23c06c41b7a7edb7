import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { CONTRATS_KEY, deleteContrat, saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { stockage } from '../test/setup'
import { creerStockageDeTest, planter } from '../test/stockageDeTest'
import { filtrerDossiers } from './rechercheDossiers'
import { useIndexDossiers } from './indexDossiers'

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const record = (ref: string, updated_at: string, data: object = {}) =>
  JSON.stringify({ user_id: 'local', ref, data, version: 0, updated_at })

beforeEach(() => {
  planter(stockage, {
    [CLE('ANCIEN')]: record('ANCIEN', '2020-01-01T00:00:00.000Z'),
    [CLE('RECENT')]: record('RECENT', '2024-06-01T00:00:00.000Z', { periodes: [{ immat: 'AB-123-CD' }] }),
    [CLE('CASSE')]: '{pas du json',
    [CONTRATS_KEY]: JSON.stringify({ VIEUX: JSON.parse(record('VIEUX', '2022-01-01T00:00:00.000Z')) }),
    autre_cle: 'x',
  })
})
afterEach(() => {
  vi.useRealTimers()
})

const refs = () => useIndexDossiers().resumes.map((r) => r.ref)

describe('index of the stored dossiers', () => {
  it('lists every dossier newest change first, damaged last, the old key read where it is', async () => {
    await useIndexDossiers().charger()
    expect(refs()).toEqual(['RECENT', 'VIEUX', 'ANCIEN', 'CASSE'])
    expect(useIndexDossiers().resume('CASSE')?.abime).toBe(true)
    // Reading moves nothing out of the old key.
    expect(stockage.items.has(CONTRATS_KEY)).toBe(true)
  })

  it('reads the storage once: searching and later loads read nothing', async () => {
    const index = useIndexDossiers()
    await index.charger()
    const lecture = vi.spyOn(stockage, 'getItem')
    await index.charger()
    for (const requete of ['a', 'ab', 'ab-1', 'ab-12', 'ab-123']) filtrerDossiers(index.resumes, requete)
    expect(index.dossiersDeLaPlaque('ab123cd').map((r) => r.ref)).toEqual(['RECENT'])
    expect(lecture).not.toHaveBeenCalled()
  })

  it('follows the saves and deletes of the contracts store', async () => {
    vi.useFakeTimers({ toFake: ['Date'] })
    vi.setSystemTime(new Date('2025-01-01T00:00:00.000Z'))
    const index = useIndexDossiers()
    await index.charger()
    await saveContrat(USER_ID, 'ancien', { periodes: [{ immat: 'zz-111-zz' }] })
    await saveContrat(USER_ID, 'nouveau1', {})
    await deleteContrat(USER_ID, 'RECENT')
    await deleteContrat(USER_ID, 'VIEUX')
    expect(index.resume('ANCIEN')?.plaques).toEqual(['ZZ-111-ZZ'])
    expect(index.resume('RECENT')).toBeNull()
    await Promise.resolve()
    expect(refs()).toEqual(['ANCIEN', 'NOUVEAU1', 'CASSE'])
    expect(index.dossiersDeLaPlaque('ZZ111ZZ').map((r) => r.ref)).toEqual(['ANCIEN'])
  })

  it('ignores the writes of another storage and reads again when the page storage changes', async () => {
    const index = useIndexDossiers()
    await index.charger()
    const autre = creerStockageDeTest()
    vi.stubGlobal('localStorage', autre)
    await saveContrat(USER_ID, 'AILLEURS', {})
    await Promise.resolve()
    expect(refs()).not.toContain('AILLEURS')
    await index.charger()
    expect(refs()).toEqual(['AILLEURS'])
  })

  it('counts the characters of the dossiers', async () => {
    const index = useIndexDossiers()
    await index.charger()
    const attendus = [...stockage.items]
      .filter(([k]) => k.startsWith(CLE('')))
      .reduce((n, [k, v]) => n + k.length + v.length, 0)
    const vieux = CLE('VIEUX').length + JSON.stringify(JSON.parse(record('VIEUX', '2022-01-01T00:00:00.000Z'))).length
    expect(index.caracteresDossiers).toBe(attendus + vieux)
  })
})
