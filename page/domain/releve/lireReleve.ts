// Reads a relevé d'information: text lines in, a proposal out. Each value keeps the line it was
// read from; a value the reader is not sure of is marked, and when it met several candidates for one
// field it keeps the first and lists the others. Pure and bounded: the text is cut to the bounds of
// lignes.ts and every pattern reads a line in one pass, so any input ends quickly, and nothing here
// throws (unreadable input gives an empty proposal).

import { cellules, lignesDuTexte } from './lignes'
import { lireMotif } from './motifs'
import { lireNature } from './natures'
import { libellesDans, type Champ, type Occurrence, valeurDe } from './libelles'
import {
  type ConducteurReleve,
  conducteurVide,
  type Lu,
  type PeriodeReleve,
  periodeVide,
  type PersonneReleve,
  type PropositionReleve,
  propositionVide,
  type SinistreReleve,
  type Source,
} from './proposition'
import { type Section, sectionDe } from './sections'
import { anciennePlaqueDans, coefficientDans, datesDans, echeanceDans, plaquesDans, responsabiliteDans } from './valeurs'

interface Candidat<T> extends Lu<T> {}

// What the reader gathers while it walks the lines.
interface Etat {
  lignes: string[]
  section: Section | null
  assureur: Candidat<string>[]
  dateArretee: Candidat<string>[]
  coefficient: Array<{ valeur: Candidat<string>; date: Candidat<string> | null }>
  souscripteur: PersonneReleve
  conducteurs: ConducteurReleve[]
  conducteur: ConducteurReleve | null
  // The person the last name belongs to, for "né le" and "permis" met after it.
  personne: PersonneReleve | null
  blocs: PeriodeReleve[]
  bloc: PeriodeReleve
  lignesPeriodes: PeriodeReleve[]
  enCours: Source | null
  sinistres: Array<SinistreReleve & { ligne: string }>
}

const EN_COURS = /\b(?:en\s+cours|[àa]\s+ce\s+jour|ce\s+jour|toujours\s+assur[ée]|ongoing|to\s+date|current)\b/i
const NEANT = /^(?:n[ée]ant|aucun(?:e)?(?:\s+sinistre)?|none|nil|\/)\.?$/i
const CIVILITE = /^(?:monsieur|madame|mademoiselle|m\.|mme\.?|mlle\.?|mr\.?|mrs\.?|ms\.?|m)\s+/i

function lu<T>(valeur: T, etat: Etat, i: number, incertain?: string): Lu<T> {
  const v: Lu<T> = { valeur, source: { ligne: i + 1, texte: etat.lignes[i] } }
  if (incertain) v.incertain = incertain
  return v
}

function nomPropre(texte: string): string | null {
  const t = texte
    .replace(CIVILITE, '')
    .replace(/\s*[,(].*$/, '')
    .replace(/\s+(?:n[ée]e?\s*(?:\(e\))?\s+le|demeurant|domicili[ée]).*$/i, '')
    .replace(/[\s.:;–—-]+$/, '')
    .trim()
  if (!/\p{L}{2}/u.test(t) || t.length > 60 || /\d{2}/.test(t)) return null
  return t
}

function texteLibre(texte: string): string | null {
  const t = texte.replace(/^[\s:–—-]+|[\s.;,–—-]+$/g, '').trim()
  return /\p{L}/u.test(t) && t.length <= 80 ? t : null
}

// Sets a field once: a second, different value leaves the first in place, marked, with the other.
function poser<T>(cible: { [k: string]: unknown }, champ: string, valeur: Lu<T>): void {
  const actuel = cible[champ] as Lu<T> | null
  if (actuel === null || actuel === undefined) {
    cible[champ] = valeur
    return
  }
  if (actuel.valeur === valeur.valeur) return
  actuel.autres = [...(actuel.autres ?? []), valeur.valeur]
  actuel.incertain = actuel.incertain ?? 'plusieurs valeurs dans le relevé'
}

function nouveauConducteur(etat: Etat): ConducteurReleve {
  const c = conducteurVide()
  etat.conducteurs.push(c)
  etat.conducteur = c
  etat.personne = c
  return c
}

// The driver licence facts go to the driver being read, else to a driver made for the policyholder.
function conducteurPourPermis(etat: Etat): ConducteurReleve {
  if (etat.conducteur) return etat.conducteur
  const c = nouveauConducteur(etat)
  c.nom = etat.souscripteur.nom
  c.prenom = etat.souscripteur.prenom
  c.naissance = etat.souscripteur.naissance
  return c
}

function champDePeriode(etat: Etat, champ: keyof PeriodeReleve, valeur: Lu<never>): void {
  // A field met twice opens the next block of a multi-vehicle RI.
  if (etat.bloc[champ] !== null && etat.bloc[champ]?.valeur !== valeur.valeur) {
    etat.blocs.push(etat.bloc)
    etat.bloc = periodeVide()
  }
  if (etat.bloc[champ] === null) (etat.bloc as unknown as Record<string, unknown>)[champ] = valeur
}

function lireDate(etat: Etat, i: number, texte: string): Lu<string> | null {
  const d = datesDans(texte)[0]
  return d ? lu(d.valeur, etat, i, d.incertain) : null
}

// One label and the text it gives.
function lireChamp(etat: Etat, i: number, champ: Champ, valeur: string, occurrence: Occurrence): void {
  const ligne = etat.lignes[i]
  switch (champ) {
    case 'assureur': {
      const t = texteLibre(valeur)
      if (t) etat.assureur.push(lu(t, etat, i))
      return
    }
    case 'dateArretee': {
      const d = lireDate(etat, i, valeur)
      if (d) etat.dateArretee.push(d)
      return
    }
    case 'souscripteur': {
      const n = nomPropre(valeur)
      if (n) poser(etat.souscripteur as never, 'nom', lu(n, etat, i))
      etat.personne = etat.souscripteur
      etat.conducteur = null
      return
    }
    case 'conducteurPrincipal':
    case 'conducteurSecondaire':
    case 'conducteur': {
      if (etat.section === 'sinistres') return
      const n = nomPropre(valeur)
      if (champ === 'conducteur' && !n) return
      const c = nouveauConducteur(etat)
      if (champ !== 'conducteur') c.role = lu(champ === 'conducteurPrincipal' ? 'principal' : 'secondaire', etat, i)
      if (n) c.nom = lu(n, etat, i)
      return
    }
    case 'nom':
    case 'prenom': {
      const n = nomPropre(valeur)
      if (!n) return
      if (etat.section === 'assureur' && champ === 'nom') {
        etat.assureur.push(lu(n, etat, i))
        return
      }
      if (etat.section === 'vehicule' || etat.section === 'periodes') return
      let personne: PersonneReleve
      if (etat.section === 'conducteurs') {
        personne = etat.conducteur && etat.conducteur[champ] === null ? etat.conducteur : nouveauConducteur(etat)
      } else if (etat.section === 'souscripteur' || !etat.conducteur) {
        personne = etat.souscripteur
      } else {
        personne = etat.personne ?? etat.souscripteur
      }
      poser(personne as never, champ, lu(n, etat, i))
      etat.personne = personne
      return
    }
    case 'naissance': {
      const d = lireDate(etat, i, valeur)
      if (!d) return
      const personne = etat.section === 'souscripteur' ? etat.souscripteur : (etat.personne ?? etat.souscripteur)
      poser(personne as never, 'naissance', d)
      return
    }
    case 'permisDate': {
      const d = lireDate(etat, i, valeur)
      if (d) poser(conducteurPourPermis(etat) as never, 'permisDate', d)
      return
    }
    case 'permisNumero': {
      const m = /^[\s:n°o.]*([A-Z0-9][A-Z0-9 ]{3,18}[A-Z0-9])/i.exec(valeur)
      const numero = m ? m[1].replace(/\s+(?:du|d[ée]livr[ée]|obtenu|le)\b.*$/i, '').trim() : null
      if (numero && /\d/.test(numero)) poser(conducteurPourPermis(etat) as never, 'permisNumero', lu(numero, etat, i))
      return
    }
    case 'debut': {
      const d = lireDate(etat, i, valeur)
      if (d) champDePeriode(etat, 'debut', d as never)
      return
    }
    case 'fin':
    case 'resiliation': {
      const d = lireDate(etat, i, valeur)
      if (d) {
        champDePeriode(etat, 'fin', d as never)
        if (champ === 'resiliation') champDePeriode(etat, 'resiliation', d as never)
        // "résilié le 31/03/2024 pour non-paiement": the reason on the same line.
        const reste = valeur.slice(valeur.indexOf(d.valeur.slice(0, 2)) + 8)
        const motif = /\b(?:pour|motif|suite|[àa]\s+la\s+demande)\b/i.test(reste) ? lireMotif(reste) : null
        if (motif && motif.motif !== 'autre') champDePeriode(etat, 'motif', lu(motif.motif, etat, i, motif.incertain) as never)
      } else if (EN_COURS.test(valeur)) {
        etat.enCours = { ligne: i + 1, texte: ligne }
      }
      return
    }
    case 'motif': {
      const m = lireMotif(valeur)
      if (m) champDePeriode(etat, 'motif', lu(m.motif, etat, i, m.incertain) as never)
      return
    }
    case 'echeance': {
      const e = echeanceDans(valeur)
      if (e) champDePeriode(etat, 'echeance', lu(e.valeur, etat, i) as never)
      return
    }
    case 'immat': {
      const p = plaquesDans(valeur.toUpperCase())[0] ?? anciennePlaqueDans(valeur.toUpperCase())
      if (p) champDePeriode(etat, 'immat', lu(p.valeur, etat, i, p.incertain) as never)
      return
    }
    case 'vehicule': {
      const sansPlaque = plaquesDans(valeur).reduce((t, p) => t.replace(valeur.slice(p.debut, p.fin), ''), valeur)
      const t = texteLibre(sansPlaque.replace(/\(\s*\)/g, ''))
      if (t && !/^(?:assur[ée]|vehicle)$/i.test(t)) champDePeriode(etat, 'vehicule', lu(t, etat, i) as never)
      const p = plaquesDans(valeur)[0]
      if (p) champDePeriode(etat, 'immat', lu(p.valeur, etat, i) as never)
      return
    }
    case 'coefficient': {
      const bonus = /^bonus$/i.test(occurrence.texte.trim())
      const malus = /^malus$/i.test(occurrence.texte.trim())
      const c = coefficientDans(valeur, bonus, malus)
      if (!c) return
      const date = datesDans(ligne).find((d) => d.debut < occurrence.debut || d.debut >= occurrence.fin)
      etat.coefficient.push({ valeur: lu(c.valeur, etat, i, c.incertain), date: date ? lu(date.valeur, etat, i, date.incertain) : null })
      return
    }
  }
}

const INDICE_SINISTRE = /\bsinistres?\b|\baccident\b|\bcollision\b|\baccrochage\b|\bclaim\b/i
const PLAGE = /\b(?:du|from|entre\s+le)\s+\S+\s+(?:au|to|et\s+le)\s+/i

// A line of the claims list: a date and what happened.
function lireSinistre(etat: Etat, i: number): boolean {
  const ligne = etat.lignes[i]
  const dates = datesDans(ligne)
  const nature = lireNature(dates.reduce((t, d) => t.slice(0, d.debut) + ' '.repeat(d.fin - d.debut) + t.slice(d.fin), ligne))
  const resp = responsabiliteDans(ligne)
  if (dates.length === 0) {
    // A second line of the claim above: its nature or its responsibility.
    const precedent = etat.sinistres[etat.sinistres.length - 1]
    if (precedent && etat.section === 'sinistres' && (nature || resp) && i - (precedent.date.source.ligne - 1) <= 2) {
      if (!precedent.type && nature) precedent.type = lu(nature.type, etat, i, nature.incertain)
      if (!precedent.resp && resp) precedent.resp = lu(resp.valeur, etat, i, resp.incertain)
      return true
    }
    return false
  }
  if (PLAGE.test(ligne) && dates.length >= 2) return false
  const dansSection = etat.section === 'sinistres'
  if (!dansSection && !(INDICE_SINISTRE.test(ligne) && (nature || resp))) return false
  if (dansSection && !nature && !resp && !INDICE_SINISTRE.test(ligne) && cellules(ligne).length < 2) return false
  const d = dates[0]
  const sinistre: SinistreReleve & { ligne: string } = {
    date: lu(d.valeur, etat, i, d.incertain),
    type: nature ? { ...lu(nature.type, etat, i, nature.incertain), ...(nature.autres ? { autres: nature.autres } : {}) } : null,
    resp: resp ? lu(resp.valeur, etat, i, resp.incertain) : null,
    conducteur: null,
    ligne,
  }
  const occ = libellesDans(ligne)
  const k = occ.findIndex((o) => o.champ === 'conducteur' || o.champ === 'nom')
  if (k >= 0) {
    const n = nomPropre(valeurDe(ligne, occ, k))
    if (n) sinistre.conducteur = lu(n, etat, i)
  }
  etat.sinistres.push(sinistre)
  return true
}

// A row of a periods table, or a phrase "du 01/04/2019 au 31/03/2022".
function lirePeriodeLigne(etat: Etat, i: number, occurrences: readonly Occurrence[]): boolean {
  const ligne = etat.lignes[i]
  const dates = datesDans(ligne)
  if (dates.length === 0) return false
  const phrase = /\b(?:du|from|p[ée]riode\s+du)\s+(?:le\s+)?$/i
  const estPhrase = phrase.test(ligne.slice(Math.max(0, dates[0].debut - 14), dates[0].debut))
  const estLigne = etat.section === 'periodes' && occurrences.length === 0
  if (!estPhrase && !estLigne) return false
  if (INDICE_SINISTRE.test(ligne) || /naissance|permis/i.test(ligne)) return false
  const p = periodeVide()
  p.debut = lu(dates[0].valeur, etat, i, dates[0].incertain)
  const apres = ligne.slice(dates[0].fin)
  if (dates[1]) p.fin = lu(dates[1].valeur, etat, i, dates[1].incertain)
  else if (EN_COURS.test(apres)) p.fin = lu(null, etat, i)
  const plaque = plaquesDans(ligne)[0]
  if (plaque) p.immat = lu(plaque.valeur, etat, i)
  // What is left once dates, plate and the small words are taken out: the vehicle, or the reason.
  let reste = ligne
  for (const t of [...dates, ...(plaque ? [plaque] : [])].sort((a, b) => b.debut - a.debut)) {
    reste = reste.slice(0, t.debut) + '\t' + reste.slice(t.fin)
  }
  for (const morceau of cellules(reste.replace(/\b(?:p[ée]riode\s+)?du\b|\bau\b|\bfrom\b|\bto\b|[():;,–—]/gi, '\t'))) {
    const t = morceau.replace(/^[\s-]+|[\s.-]+$/g, '')
    if (t.length < 2 || EN_COURS.test(t) || !/\p{L}{2}/u.test(t)) continue
    const motif = lireMotif(t)
    if (motif && motif.motif !== 'autre') {
      if (!p.motif) p.motif = lu(motif.motif, etat, i, motif.incertain)
    } else if (!p.vehicule && !/^(?:v[ée]hicule|immat)/i.test(t)) {
      p.vehicule = lu(t, etat, i)
    }
  }
  if (p.motif && p.fin?.valeur) p.resiliation = lu(p.fin.valeur, etat, i)
  etat.lignesPeriodes.push(p)
  return true
}

function lireLigne(etat: Etat, i: number): void {
  const ligne = etat.lignes[i]
  if (ligne.trim() === '') return
  if (EN_COURS.test(ligne) && /contrat|cover|couverture|assur/i.test(ligne) && datesDans(ligne).length <= 1) etat.enCours = { ligne: i + 1, texte: ligne }
  const section = sectionDe(ligne)
  const occurrences = libellesDans(ligne)
  if (section !== null) {
    etat.section = section
    if (section === 'souscripteur') etat.personne = etat.souscripteur
    // "Conducteur principal" alone opens that driver's block.
    const role = occurrences.find((o) => o.champ === 'conducteurPrincipal' || o.champ === 'conducteurSecondaire')
    if (role) lireChamp(etat, i, role.champ, '', role)
    else if (section === 'conducteurs') etat.conducteur = null
    return
  }
  if (etat.section === 'sinistres' && NEANT.test(ligne.trim())) return
  if (lireSinistre(etat, i)) return
  if (lirePeriodeLigne(etat, i, occurrences)) return
  occurrences.forEach((o, k) => {
    let valeur = valeurDe(ligne, occurrences, k)
    // "Date de naissance / Date of birth : …": the French label before its English twin.
    if (valeur === '' && occurrences[k + 1]?.champ === o.champ) return
    // A label alone at the end of its line takes the next line as its value.
    if (valeur === '' && k === occurrences.length - 1 && i + 1 < etat.lignes.length && libellesDans(etat.lignes[i + 1]).length === 0) {
      valeur = etat.lignes[i + 1].trim()
    }
    lireChamp(etat, i, o.champ, valeur, o)
  })
}

// ---- the proposal from what was gathered ------------------------------------------------------

function choisir<T>(candidats: Lu<T>[]): Lu<T> | null {
  if (candidats.length === 0) return null
  const premier = { ...candidats[0] }
  const autres = [...new Set(candidats.slice(1).map((c) => c.valeur))].filter((v) => v !== premier.valeur)
  if (autres.length > 0) {
    premier.autres = autres
    premier.incertain = premier.incertain ?? 'plusieurs valeurs dans le relevé'
  }
  return premier
}

function completer(p: PeriodeReleve, de: PeriodeReleve): void {
  for (const k of Object.keys(p) as Array<keyof PeriodeReleve>) if (p[k] === null && de[k] !== null) (p as unknown as Record<string, unknown>)[k] = de[k]
}

function periodes(etat: Etat): PeriodeReleve[] {
  const blocs = [...etat.blocs, etat.bloc].filter((b) => Object.values(b).some((v) => v !== null))
  const dates = blocs.filter((b) => b.debut || b.fin)
  const sansDates = blocs.filter((b) => !b.debut && !b.fin)
  let liste: PeriodeReleve[] = etat.lignesPeriodes.map((p) => ({ ...p }))
  for (const b of dates) {
    const meme = liste.find((p) => p.debut?.valeur === b.debut?.valeur)
    if (meme) completer(meme, b)
    else if (liste.length > 0 && !b.debut && b.fin) completer(liste[liste.length - 1], b)
    else liste.push({ ...b })
  }
  if (liste.length === 0) liste = sansDates.map((b) => ({ ...b }))
  else for (const b of sansDates) for (const p of liste) completer(p, { ...b, resiliation: null, motif: null })
  // Reason and termination of an undated block belong to the last period.
  const fermeture = sansDates.find((b) => b.motif || b.resiliation)
  if (fermeture && liste.length > 0) completer(liste[liste.length - 1], fermeture)
  liste.sort((a, b) => cle(a.debut) - cle(b.debut))
  // A period with no end on an RI of a running contract is still running.
  const derniere = liste[liste.length - 1]
  if (derniere && !derniere.fin && etat.enCours) derniere.fin = { valeur: null, source: etat.enCours }
  // The anniversary, when not given, is the day and month of the subscription.
  const souscription = liste[0]?.debut
  if (souscription) {
    for (const p of liste) {
      if (!p.echeance) p.echeance = { valeur: souscription.valeur.slice(0, 5), source: souscription.source }
    }
  }
  return liste
}

function cle(d: Lu<string> | null): number {
  if (!d) return Number.MAX_SAFE_INTEGER
  const [j, m, a] = d.valeur.split('/').map(Number)
  return a * 10000 + m * 100 + j
}

// The driver of each claim: a person of the RI whose surname the claim line names.
function conducteursDesSinistres(etat: Etat): SinistreReleve[] {
  const personnes = [etat.souscripteur, ...etat.conducteurs].filter((p) => p.nom)
  return etat.sinistres.map(({ ligne, ...s }) => {
    if (s.conducteur) return s
    for (const p of personnes) {
      const mots = (p.nom?.valeur ?? '').split(/\s+/).filter((m) => m.length >= 3 && m === m.toUpperCase())
      const nom = mots.length > 0 ? mots : (p.nom?.valeur ?? '').split(/\s+/).slice(-1)
      if (nom.some((m) => m.length >= 3 && new RegExp(`(?<!\\p{L})${m.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}(?!\\p{L})`, 'iu').test(ligne))) {
        const complet = [p.nom?.valeur, p.prenom?.valeur].filter(Boolean).join(' ')
        return { ...s, conducteur: { valeur: complet, source: s.date.source } }
      }
    }
    return s
  })
}

function coefficient(etat: Etat): PropositionReleve['coefficient'] {
  const valeur = choisir(etat.coefficient.map((c) => c.valeur))
  if (!valeur) return null
  const date = etat.coefficient.find((c) => c.valeur.valeur === valeur.valeur && c.date)?.date ?? null
  return { valeur, date }
}

// The insurer's name in the letterhead, when no label gives it: marked, the reader guessed.
function assureurEnTete(etat: Etat): Lu<string> | null {
  for (let i = 0; i < Math.min(8, etat.lignes.length); i++) {
    for (const c of cellules(etat.lignes[i])) {
      if (c.length < 60 && /\b(?:assurances?|mutuelle|insurance|assurance\s+mutuelle)\b/i.test(c) && datesDans(c).length === 0 && !/relev[ée]|information|certificat|attestation/i.test(c)) {
        return lu(c, etat, i, 'nom lu dans l’en-tête')
      }
    }
  }
  return null
}

// The reading itself, without the guard of lireReleve: the property tests run it bare so that a
// fault shows instead of being swallowed.
export function lireReleveSansGarde(texte: unknown): PropositionReleve {
  const { lignes, tronque } = lignesDuTexte(texte)
  const etat: Etat = {
    lignes,
    section: null,
    assureur: [],
    dateArretee: [],
    coefficient: [],
    souscripteur: { nom: null, prenom: null, naissance: null },
    conducteurs: [],
    conducteur: null,
    personne: null,
    blocs: [],
    bloc: periodeVide(),
    lignesPeriodes: [],
    enCours: null,
    sinistres: [],
  }
  for (let i = 0; i < lignes.length; i++) lireLigne(etat, i)
  const p = propositionVide()
  p.tronque = tronque
  p.assureur = choisir(etat.assureur) ?? assureurEnTete(etat)
  p.dateArretee = choisir(etat.dateArretee)
  p.souscripteur = etat.souscripteur
  p.conducteurs = etat.conducteurs.filter((c) => c.nom || c.permisDate || c.permisNumero)
  p.periodes = periodes(etat)
  p.coefficient = coefficient(etat)
  p.sinistres = conducteursDesSinistres(etat)
  return p
}

export function lireReleve(texte: unknown): PropositionReleve {
  try {
    return lireReleveSansGarde(texte)
  } catch {
    // A fault of the reader must never cost the broker the page: nothing is proposed.
    return propositionVide()
  }
}
