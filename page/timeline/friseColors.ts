// Colours of a strip in dark and light mode. Responsibility classes and the effective-date line take
// the page's colour tokens, read at each draw, with a fallback when a token is empty.

import { NIVEAU_COLORS, type NiveauResp } from '../domain/sinistres'

export const BARRE_PAR_DEFAUT = '#10b981'

export interface PaletteFrise {
  piste: string
  graduationJanvier: string
  graduationMois: string
  annee: string
  lienBord: string
  bord: string
  echeance: string
  lienEcheance: string
  lienNote: string
  texteNote: string
  contourPoint: string
  fondPoint: string
  haloCroix: string
  ligneDebut: string
  ligneEffet: string
  opaciteLienSinistre: number
  niveaux: Record<NiveauResp, string>
}

const SOMBRE = {
  piste: 'rgba(255,255,255,0.14)',
  graduationJanvier: 'rgba(255,255,255,0.5)',
  graduationMois: 'rgba(255,255,255,0.18)',
  annee: 'rgba(255,255,255,0.70)',
  lienBord: 'rgba(255,255,255,0.20)',
  bord: 'rgba(255,255,255,0.45)',
  echeance: 'rgba(251,191,36,0.9)',
  lienEcheance: 'rgba(251,191,36,0.3)',
  lienNote: 'rgba(255,255,255,0.25)',
  texteNote: 'rgba(255,255,255,0.88)',
  contourPoint: '#065f46',
  fondPoint: '#fff',
  haloCroix: 'rgba(19,23,31,0.85)',
  ligneDebut: 'rgba(255,255,255,0.38)',
  opaciteLienSinistre: 0.42,
}

const CLAIR = {
  piste: 'rgba(0,0,0,0.07)',
  graduationJanvier: 'rgba(0,0,0,0.2)',
  graduationMois: 'rgba(0,0,0,0.07)',
  annee: 'rgba(0,0,0,0.32)',
  lienBord: 'rgba(0,0,0,0.13)',
  bord: 'rgba(17,24,39,0.35)',
  echeance: 'rgba(180,83,9,0.85)',
  lienEcheance: 'rgba(180,83,9,0.25)',
  lienNote: 'rgba(0,0,0,0.18)',
  texteNote: 'rgba(17,24,39,0.82)',
  contourPoint: '#059669',
  fondPoint: '#fff',
  haloCroix: 'rgba(255,255,255,0.9)',
  ligneDebut: 'rgba(17,24,39,0.28)',
  opaciteLienSinistre: 0.34,
}

const REPLIS_NIVEAUX: Record<NiveauResp, string> = { nulle: '#10b981', partielle: '#f59e0b', totale: '#ef4444' }
const REPLI_ACCENT = '#1d4e89'

// `lireJeton` gives a token's value on the page root ("" when it has none).
export function paletteFrise(sombre: boolean, lireJeton: (nom: string) => string): PaletteFrise {
  const jeton = (nom: string, repli: string): string => lireJeton(nom).trim() || repli
  const niveaux = {} as Record<NiveauResp, string>
  for (const niveau of Object.keys(REPLIS_NIVEAUX) as NiveauResp[]) {
    niveaux[niveau] = jeton(NIVEAU_COLORS[niveau], REPLIS_NIVEAUX[niveau])
  }
  return { ...(sombre ? SOMBRE : CLAIR), ligneEffet: jeton('--accent', REPLI_ACCENT), niveaux }
}
