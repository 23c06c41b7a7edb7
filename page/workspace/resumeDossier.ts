import { dayFromIso } from '../domain/days'
import { formatDateFR } from '../domain/formats'
import { champTexte, estObjet, objetOuVide } from '../domain/lecture'
import { periodesLues } from '../domain/lignesSaisies'
import { CONTRAT_KEY_PREFIX } from '../stores/contratsCles'

// What the dossiers list and its search need of one stored dossier, taken once from its stored
// text: the columns shown, the text searched and the plates looked up. Stored text of any shape
// gives a summary: one that does not parse, or is not a record holding a data object, is marked
// damaged and keeps only its reference and size.
//
// API (stable):
//   resumeDossier(ref, texte)   the summary
//   compacterPlaque(texte)      a plate as compared: capitals and digits only ("ab-123 cd" -> AB123CD)
//   texteCherche(texte)         a text as searched: lower case, accents and extra spaces removed

export interface ResumeDossier {
  ref: string
  abime: boolean
  dateEffet: string
  plaques: string[]
  nomConducteur: string
  nomCarteGrise: string
  // the record's updated_at as stored (an ISO instant), or ""
  modifieLe: string
  commentaire: string
  // characters the dossier takes in the storage (key and text)
  taille: number
  // every searched field, lower case without accents, one per line, plates also without dashes
  cherche: string
  plaquesCompactes: string[]
}

export const LONGUEUR_DEBUT_COMMENTAIRE = 80
// A hand-edited dossier may hold any number of periods; no screen shows more than this.
const PERIODES_LUES = 200

export function compacterPlaque(texte: string): string {
  return texte.toUpperCase().replace(/[^\p{L}\p{N}]/gu, '')
}

// Lower case without accents; spaces are left as they are (a word searched holds none).
function sansAccents(texte: string): string {
  return texte.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase()
}

export function texteCherche(texte: string): string {
  return sansAccents(texte).replace(/\s+/g, ' ').trim()
}

function plaquesDe(data: Record<string, unknown>): string[] {
  const plaques: string[] = []
  const ajouter = (brute: string) => {
    const plaque = brute.trim().toUpperCase()
    if (plaque && !plaques.includes(plaque)) plaques.push(plaque)
  }
  ajouter(champTexte(data.corrections, 'immatriculation'))
  const periodes = Array.isArray(data.periodes) ? data.periodes.slice(0, PERIODES_LUES) : []
  for (const p of periodesLues(periodes)) ajouter(p.immat)
  return plaques
}

function debutCommentaire(texte: string): string {
  const uneLigne = texte.replace(/\s+/g, ' ').trim()
  return uneLigne.length > LONGUEUR_DEBUT_COMMENTAIRE ? `${uneLigne.slice(0, LONGUEUR_DEBUT_COMMENTAIRE)}…` : uneLigne
}

function lire(texte: string): unknown {
  try {
    return JSON.parse(texte) as unknown
  } catch {
    return undefined
  }
}

function resumeAbime(ref: string, taille: number): ResumeDossier {
  return {
    ref,
    abime: true,
    dateEffet: '',
    plaques: [],
    nomConducteur: '',
    nomCarteGrise: '',
    modifieLe: '',
    commentaire: '',
    taille,
    cherche: texteCherche(ref),
    plaquesCompactes: [],
  }
}

export function resumeDossier(ref: string, texte: string): ResumeDossier {
  const taille = CONTRAT_KEY_PREFIX.length + ref.length + texte.length
  const record = lire(texte)
  if (!estObjet(record) || !estObjet(record.data)) return resumeAbime(ref, taille)
  const data = record.data
  const corrections = objetOuVide(data.corrections)
  const plaques = plaquesDe(data)
  const nomConducteur = champTexte(corrections, 'nom_souscripteur').trim()
  const nomCarteGrise = champTexte(corrections, 'nom_cg').trim()
  const commentaire = champTexte(data, 'commentaire')
  const plaquesCompactes = plaques.map(compacterPlaque).filter((p) => p !== '')
  const champs = [ref, ...plaques, ...plaquesCompactes, nomConducteur, nomCarteGrise, commentaire]
  return {
    ref,
    abime: false,
    dateEffet: formatDateFR(dayFromIso(data.dateEffet)),
    plaques,
    nomConducteur,
    nomCarteGrise,
    modifieLe: champTexte(record, 'updated_at'),
    commentaire: debutCommentaire(commentaire),
    taille,
    // One pass over all the fields: the summaries of four thousand dossiers are made at once.
    cherche: sansAccents(champs.filter((c) => c !== '').join('\n')),
    plaquesCompactes,
  }
}
