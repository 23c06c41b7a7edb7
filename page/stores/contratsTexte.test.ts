import { beforeEach, describe, expect, it, vi } from 'vitest'
import { getContrat, saveContrat, deleteContrat, CONTRATS_KEY } from './contrats'

// The contracts store keeps the table of the text it last read or wrote; these cases check that
// what it answers is always what the storage holds.

const stocke = () => JSON.parse(localStorage.getItem(CONTRATS_KEY) ?? 'null')

beforeEach(() => {
  localStorage.clear()
  vi.restoreAllMocks()
})

describe('contracts kept as record texts', () => {
  it('sees a text written behind its back (a restore, another tab)', async () => {
    await saveContrat('local', 'A1', { commentaire: 'un' })
    localStorage.setItem(CONTRATS_KEY, JSON.stringify({ B2: { user_id: 'local', ref: 'B2', data: { x: 1 }, version: 4, updated_at: '' } }))
    expect(await getContrat('local', 'A1')).toBeNull()
    expect((await getContrat('local', 'B2'))?.version).toBe(4)
    expect(await saveContrat('local', 'B2', { x: 2 })).toBe(5)
    expect(Object.keys(stocke())).toEqual(['B2'])
  })

  it('gives each caller fresh objects: changing a loaded record changes nothing stored', async () => {
    await saveContrat('local', 'A1', { periodes: [{ debut: '01/01/2020' }] })
    const lu = await getContrat('local', 'A1')
    ;(lu?.data.periodes as { debut: string }[])[0].debut = 'modifié'
    await saveContrat('local', 'B2', { x: 1 })
    expect(stocke().A1.data.periodes[0].debut).toBe('01/01/2020')
  })

  it('does not keep data that a caller changes after saving it', async () => {
    const data = { commentaire: 'avant' }
    await saveContrat('local', 'A1', data)
    data.commentaire = 'après'
    await saveContrat('local', 'B2', {})
    expect(stocke().A1.data.commentaire).toBe('avant')
  })

  it('after a refused write, the next save writes nothing of the refused one', async () => {
    await saveContrat('local', 'A1', { n: 1 })
    vi.spyOn(localStorage, 'setItem').mockImplementationOnce(() => {
      throw new DOMException('plein', 'QuotaExceededError')
    })
    await expect(saveContrat('local', 'A1', { n: 2 })).rejects.toThrow('plein')
    expect(stocke().A1.data.n).toBe(1)
    await saveContrat('local', 'B2', {})
    expect(stocke().A1).toMatchObject({ data: { n: 1 }, version: 0 })
    expect((await getContrat('local', 'A1'))?.data.n).toBe(1)
  })

  it('reads unreadable stored text as empty and replaces it at the next write', async () => {
    localStorage.setItem(CONTRATS_KEY, '{pas du json')
    expect(await getContrat('local', 'A1')).toBeNull()
    await saveContrat('local', 'A1', {})
    expect(Object.keys(stocke())).toEqual(['A1'])
  })

  it('a run of saves leaves exactly the text of the records, whatever their lengths', async () => {
    const refs = ['A1', 'B2', 'C3', 'D4']
    for (const ref of refs) await saveContrat('local', ref, { n: ref })
    const attendu: Record<string, unknown> = {}
    for (let i = 0; i < 40; i++) {
      const ref = refs[(i * 7) % refs.length]
      const data = { note: 'x'.repeat((i * 13) % 29), i }
      await saveContrat('local', ref, data, i)
      attendu[ref] = data
    }
    const texte = localStorage.getItem(CONTRATS_KEY) ?? ''
    const stocke = JSON.parse(texte)
    expect(Object.keys(stocke)).toEqual(refs)
    for (const ref of refs) expect(stocke[ref].data).toEqual(attendu[ref])
    expect(texte).toBe(JSON.stringify(stocke))
  })

  it('deletes one record and keeps the others', async () => {
    await saveContrat('local', 'A1', {})
    await saveContrat('local', 'B2', {})
    await deleteContrat('local', ' a1 ')
    expect(Object.keys(stocke())).toEqual(['B2'])
  })
})
