// The reason a contract ended, as an RI writes it.

export type MotifResiliation =
  | 'échéance'
  | 'non-paiement'
  | 'sinistralité'
  | 'vente'
  | 'loi Hamon'
  | "demande de l'assuré"
  | 'changement de véhicule'
  | 'fausse déclaration'
  | 'décès'
  | 'destruction du véhicule'
  | 'autre'

const MOTIFS: ReadonlyArray<readonly [RegExp, MotifResiliation]> = [
  [/non[\s-]*paiement|impay[ée]|d[ée]faut\s+de\s+paiement|non[\s-]*payment/i, 'non-paiement'],
  [/sinistralit[ée]|fr[ée]quence\s+des\s+sinistres|apr[èe]s\s+sinistre|claims\s+history/i, 'sinistralité'],
  [/fausse\s+d[ée]claration|nullit[ée]|misrepresentation/i, 'fausse déclaration'],
  [/\bhamon\b/i, 'loi Hamon'],
  [/(?<!\p{L})(?:vente|c[ée]d[ée]|cession|sale|sold)(?!\p{L})/iu, 'vente'],
  [/changement\s+de\s+v[ée]hicule|remplacement\s+du\s+v[ée]hicule|vehicle\s+replaced/i, 'changement de véhicule'],
  [/destruction|[ée]pave|perte\s+totale|\bVEI\b|write[\s-]?off/i, 'destruction du véhicule'],
  [/d[ée]c[èe]s|death/i, 'décès'],
  [/demande\s+(?:de\s+l'|du\s+)?(?:assur[ée]|souscripteur|client)|initiative\s+(?:de\s+l'|du\s+)?(?:assur[ée]|souscripteur)|policyholder'?s?\s+request/i, "demande de l'assuré"],
  [/[ée]ch[ée]ance|expiry|end\s+of\s+term/i, 'échéance'],
]

export interface MotifLu {
  motif: MotifResiliation
  incertain?: string
}

export function lireMotif(texte: string): MotifLu | null {
  const t = texte.trim()
  if (t === '' || /^[-–—\s.]*$/.test(t)) return null
  const trouves = MOTIFS.filter(([re]) => re.test(t)).map(([, m]) => m)
  // "résilié à l'échéance à la demande de l'assuré": the request says why, the date says when.
  const utiles = trouves.length > 1 ? trouves.filter((m) => m !== 'échéance') : trouves
  if (utiles.length === 1) return { motif: utiles[0] }
  if (utiles.length > 1) return { motif: utiles[0], incertain: `motifs multiples : ${utiles.join(', ')}` }
  return { motif: 'autre', incertain: `motif non reconnu : « ${t.slice(0, 60)} »` }
}
