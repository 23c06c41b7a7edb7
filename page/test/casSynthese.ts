import type { Periode } from '../domain/lignesSaisies'

// The worked cases of the summary to paste, as the broker enters them: reference, effective date
// (dd/mm/yyyy), mode, period rows and corrections. Plain data, so that the unit tests and, through
// e2e/fixtures.ts, the browser tests read the same cases.
export interface CasSynthese {
  ref: string
  dateEffet: string
  motoMode: boolean
  periodes: Periode[]
  corrections: Record<string, unknown>
}

function periode(type: string, debut: string, fin: string, echeance: string, immat: string, indicatif: string): Periode {
  return { type, debut, fin, indicatif, echeance, immat }
}

// The car case: licence 15/03/2014, one claim of 10/07/2022 counted at 01/09/2023, 0,57 declared;
// an empty row after the period, which the summary leaves out.
export const CAS_AUTO: CasSynthese = {
  ref: '810MIA777',
  dateEffet: '01/09/2024',
  motoMode: false,
  periodes: [periode('auto', '01/09/2019', '31/08/2024', '01/09', 'AB-123-CD', 'RI MAAF'), periode('auto', '', '', '', '', '')],
  corrections: {
    nom_souscripteur: 'Martin Léa',
    date_permis: '15/03/2014',
    crm_declare: '0.57',
    sinistres_saisis: [{ type: 'Matériel', date: '10/07/2022', resp: '100%' }],
  },
}

// The moto case: a car history and a motorcycle history, a gap in the motorcycle cover and a
// motorcycle claim before its first period (counted at an assumed anniversary).
export const CAS_MOTO: CasSynthese = {
  ref: '810MIA780',
  dateEffet: '01/03/2025',
  motoMode: true,
  periodes: [
    periode('auto', '01/03/2021', '28/02/2025', '01/03', 'AB-123-CD', 'RI Allianz'),
    periode('moto', '15/04/2022', '31/08/2024', '15/04', 'EF-456-GH', 'RI AMV'),
  ],
  corrections: {
    nom_souscripteur: 'Petit Jean',
    date_permis_auto: '01/06/2008',
    date_permis_moto: '01/06/2016',
    crm_declare: '0.64',
    crm_declare_moto: '0,76',
    sinistres_saisis_moto: [{ type: 'Matériel', date: '05/06/2021', resp: '100%' }],
  },
}
