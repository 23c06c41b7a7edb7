import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { CONTRATS_KEY, saveContrat } from '../stores/contrats'
import { USER_ID } from '../stores/identite'
import { stockage } from '../test/setup'
import { planter } from '../test/stockageDeTest'
import { resumeDossier } from '../workspace/resumeDossier'
import { construireArchive, dossiersNonModifiesDepuis, nomDArchive } from './archive'
import { TEXTE_RELECTURE_DIFFERENTE, TEXTE_RETRAIT_REFUSE, useArchivage } from './archivage'
import { offrirArchive } from './fichierArchive'

vi.mock('./fichierArchive', () => ({ offrirArchive: vi.fn(), lireFichier: vi.fn() }))

const CLE = (ref: string) => `talvera_portable_contrat_v2:${ref}`
const record = (ref: string, updated_at: string) =>
  `{"user_id":"local","ref":"${ref}","data":{"commentaire":"é"},"version":1,"updated_at":"${updated_at}"}`
const TEXTES: Record<string, string> = {
  [CLE('A1')]: record('A1', '2021-01-01T00:00:00.000Z'),
  [CLE('B2')]: record('B2', '2021-02-01T00:00:00.000Z'),
  [CLE('CASSE')]: '{pas du json',
  [CLE('GARDE')]: record('GARDE', '2024-12-01T00:00:00.000Z'),
  talvera_portable_config_v1: '{"talvera":{}}',
}

let ecrit: string

beforeEach(() => {
  planter(stockage, TEXTES)
  vi.mocked(offrirArchive).mockImplementation((texte) => {
    ecrit = texte
  })
})
afterEach(() => {
  vi.clearAllMocks()
})

const ARCHIVES = ['A1', 'B2', 'CASSE']

describe('the archive file', () => {
  it('is a backup file holding only those dossiers, as stored, the damaged one as its text', () => {
    const textes = new Map(ARCHIVES.map((r) => [r, TEXTES[CLE(r)]]))
    expect(JSON.parse(construireArchive(textes))).toEqual({
      format: 'talvera-portable',
      version: 1,
      [CONTRATS_KEY]: {
        A1: JSON.parse(TEXTES[CLE('A1')]),
        B2: JSON.parse(TEXTES[CLE('B2')]),
        CASSE: '{pas du json',
      },
    })
    expect(nomDArchive(new Date('2025-03-04T23:30:00Z'))).toBe('talvera-archive-2025-03-04.json')
  })

  it.each([
    [24, '2025-01-01T12:00:00.000Z', ['A1', 'B2']],
    [48, '2024-12-31T12:00:00.000Z', []],
    [1, '2025-01-01T12:00:00.000Z', ['GARDE', 'A1', 'B2']],
    // 31 March less one month is the end of February
    [1, '2025-03-31T12:00:00.000Z', ['GARDE', 'A1', 'B2']],
    // changed exactly 47 months before: not older than 47 months
    [47, '2025-01-01T00:00:00.000Z', ['A1']],
  ])('not changed for %i months at %s: %j', (mois, maintenant, attendus) => {
    const resumes = ['GARDE', 'A1', 'B2', 'CASSE'].map((r) => resumeDossier(r, TEXTES[CLE(r)]))
    expect(dossiersNonModifiesDepuis(resumes, mois, new Date(maintenant))).toEqual(attendus)
  })
})

describe('archiving', () => {
  it('removes the dossiers only once the file read back is the file written', async () => {
    const archivage = useArchivage()
    archivage.enregistrer(ARCHIVES)
    expect(offrirArchive).toHaveBeenCalledOnce()
    expect(Object.keys(Object.fromEntries(stockage.items))).toHaveLength(5)
    expect(await archivage.verifier(ecrit)).toEqual({ ok: true, nombre: 3 })
    expect([...stockage.items.keys()].sort()).toEqual(['talvera_portable_config_v1', CLE('GARDE')])
    expect(archivage.enCours).toBeNull()
  })

  it.each([
    ['no file could be read', () => null],
    ['a file written in part', () => ecrit.slice(0, ecrit.length - 10)],
    ['another file', () => ecrit.replace('"A1"', '"A9"')],
    ['an empty file', () => ''],
  ])('removes nothing when %s', async (_cas, relu) => {
    const archivage = useArchivage()
    archivage.enregistrer(ARCHIVES)
    expect(await archivage.verifier(relu())).toEqual({ ok: false, message: TEXTE_RELECTURE_DIFFERENTE })
    expect(Object.fromEntries(stockage.items)).toEqual(TEXTES)
    expect(archivage.enCours).not.toBeNull()
  })

  it('removes nothing when the broker gives up (the dialog cancelled, no file picked)', async () => {
    const archivage = useArchivage()
    archivage.enregistrer(ARCHIVES)
    archivage.abandonner()
    expect(await archivage.verifier(ecrit)).toMatchObject({ ok: false })
    expect(Object.fromEntries(stockage.items)).toEqual(TEXTES)
  })

  it('removes nothing when a dossier changed after the file was written', async () => {
    const archivage = useArchivage()
    archivage.enregistrer(ARCHIVES)
    await saveContrat(USER_ID, 'B2', { commentaire: 'changé' })
    const issue = await archivage.verifier(ecrit)
    expect(issue).toMatchObject({ ok: false })
    expect(issue.ok ? '' : issue.message).toContain('(B2)')
    expect(stockage.items.has(CLE('A1'))).toBe(true)
    expect(stockage.items.has(CLE('CASSE'))).toBe(true)
  })

  it('removes nothing when the storage refuses a removal', async () => {
    stockage.refuserSuppression = (cle) => cle === CLE('CASSE')
    const archivage = useArchivage()
    archivage.enregistrer(ARCHIVES)
    expect(await archivage.verifier(ecrit)).toEqual({ ok: false, message: TEXTE_RETRAIT_REFUSE })
    expect(Object.fromEntries(stockage.items)).toEqual(TEXTES)
  })
})
