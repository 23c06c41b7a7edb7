// What reruns on a keystroke in the case panel: the derived values of the panel (months of
// every row, plate groups, the input check, the recognised product) over 20 periods and
// 20 claims; and one keystroke's dossier save with 1,000 dossiers already stored.
import { bench, describe } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { dayFromYMD } from '../domain/days'
import { formatDateFR } from '../domain/formats'
import { saveContrat } from '../stores/contrats'
import { useConfigStore } from '../stores/configStore'
import { usePeriodes } from './periods/periodOperations'
import { ensurePeriodes, getImmatGroups } from '../workspace/periodes'
import { useWorkspacesStore } from '../workspace/workspaces'
import type { Workspace } from '../workspace/workspaceTypes'

setActivePinia(createPinia())
const config = useConfigStore()
const store = useWorkspacesStore()
const { moisDeLigne } = usePeriodes()

function periodesRemplies(n: number) {
  return Array.from({ length: n }, (_, i) => ({
    type: i % 2 ? 'moto' : 'auto',
    debut: formatDateFR(dayFromYMD(2014 + i, 9, 1)),
    fin: formatDateFR(dayFromYMD(2015 + i, 8, 31)),
    indicatif: `Assureur ${i}`,
    echeance: '01/09',
    immat: i % 3 ? 'AB-123-CD' : 'EF-456-GH',
  }))
}

function sinistres(n: number) {
  return Array.from({ length: n }, (_, i) => ({
    type: i % 2 ? 'Corporel' : 'Matériel',
    date: formatDateFR(dayFromYMD(2015 + (i % 9), 1 + (i % 12), 10)),
    resp: ['100%', '50%', '0%'][i % 3],
  }))
}

const ws: Workspace = {
  id: 'ws_1', label: '810MIA1', ref: '810MIA1', dateEffet: dayFromYMD(2024, 9, 1), motoMode: false, modeAN: false,
  saveState: 'saved', lastActivated: 0,
  data: {
    periodes: periodesRemplies(20),
    commentaire: 'MV // dmd RI supp 2 / 2 // PC 01/09/24 // reste ok',
    corrections: { crm_declare: '0.85', date_permis: '15/03/2008', sinistres_saisis: sinistres(10), sinistres_saisis_moto: sinistres(10) },
  },
}

function valeursDerivees(): number {
  let total = 0
  for (const p of ensurePeriodes(ws)) total += moisDeLigne(p)
  total += getImmatGroups(ws).length
  total += store.hasAnyInput(ws) ? 1 : 0
  total += config.resolveCompagnie(ws.ref).length
  return total
}

// A realistic stored dossier: 20 rows of which 6 filled, claims, corrections and a comment.
function dossierRealiste(i: number) {
  const periodes = [...periodesRemplies(6), ...Array.from({ length: 14 }, () => ({
    type: 'auto', debut: '', fin: '', indicatif: '', echeance: '', immat: '',
  }))]
  return {
    user_id: 'local', ref: `REF${i}`, version: 3, updated_at: new Date(2024, 0, 1).toISOString(),
    data: { dateEffet: '2024-09-01', motoMode: false, periodes, commentaire: 'MV // reste ok', periodesExpanded: false,
      corrections: { crm_declare: '0.85', date_permis: '15/03/2008', sinistres_saisis: sinistres(3) } },
  }
}

const stockes = Object.fromEntries(Array.from({ length: 1000 }, (_, i) => [`REF${i}`, dossierRealiste(i)]))
localStorage.setItem('talvera_portable_contrats_v1', JSON.stringify(stockes))
let frappe = 0

describe('case panel on a keystroke', () => {
  bench('derived values of the panel, 20 periods and 20 claims', () => {
    valeursDerivees()
  }, { time: 1500, warmupIterations: 100 })

  bench('one keystroke\'s dossier save with 1,000 dossiers stored', async () => {
    frappe += 1
    const data = { ...dossierRealiste(0).data, commentaire: `note ${frappe}` }
    await saveContrat('local', 'REF500', data)
  }, { time: 3000, warmupIterations: 5 })
})
