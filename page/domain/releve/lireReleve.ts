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
  // The column labels of the table being read, and the section it stands in.
  entete: { section: Section | null; champs: Array<Champ | null> } | null
  sinistres: Array<SinistreReleve & { ligne: string }>
}

// What a company is rather than its name.
const GENERIQUE_ASSUREUR = /^(?:soci[ée]t[ée]\s+)?(?:d'assurances?\s+)?(?:mutuelle|mutualiste|anonyme|SA|[àa]\s+forme\s+mutuelle)$|^soci[ée]t[ée]\s+d'assurances?(?:\s+mutuelle)?$/i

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
      if (t && !GENERIQUE_ASSUREUR.test(t)) etat.assureur.push(lu(t, etat, i))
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
        const reste = valeur.slice(datesDans(valeur)[0].fin)
        const motif = /(?<!\p{L})(?:pour|motif|suite|[àa]\s+la\s+demande)(?!\p{L})/iu.test(reste) ? lireMotif(reste) : null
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
    case 'dateCoefficient': {
      const d = lireDate(etat, i, valeur)
      const dernier = etat.coefficient[etat.coefficient.length - 1]
      if (d && dernier && !dernier.date) dernier.date = d
      return
    }
    case 'coefficient': {
      const bonus = /^bonus$/i.test(occurrence.texte.trim())
      const malus = /^malus$/i.test(occurrence.texte.trim())
      // "Coefficient appliqué à la dernière échéance annuelle : 1,25": the figure may stand past
      // another label of the sentence.
      const c = coefficientDans(valeur, bonus, malus) ?? coefficientDans(ligne.slice(occurrence.fin), bonus, malus)
      if (!c) return
      const date = datesDans(ligne).find((d) => d.debut < occurrence.debut || d.debut >= occurrence.fin)
      etat.coefficient.push({ valeur: lu(c.valeur, etat, i, c.incertain), date: date ? lu(date.valeur, etat, i, date.incertain) : null })
      return
    }
  }
}

const INDICE_SINISTRE = /\bsinistres?\b|\baccident\b|\bcollision\b|\baccrochage\b|\bclaim\b/i
const PLAGE = /\b(?:du|from|entre\s+le)\s+\S+\s+(?:au|to|et\s+le)\s+/i

// The driver a claim line names after a label ("Conducteur : PETIT Laura").
function conducteurNomme(etat: Etat, i: number): Lu<string> | null {
  const ligne = etat.lignes[i]
  const occ = libellesDans(ligne)
  const k = occ.findIndex((o) => o.champ === 'conducteur' || o.champ === 'nom')
  const n = k >= 0 ? nomPropre(valeurDe(ligne, occ, k)) : null
  return n ? lu(n, etat, i) : null
}

// A line of the claims list: a date and what happened.
function lireSinistre(etat: Etat, i: number): boolean {
  const ligne = etat.lignes[i]
  const dates = datesDans(ligne)
  const nature = lireNature(dates.reduce((t, d) => t.slice(0, d.debut) + ' '.repeat(d.fin - d.debut) + t.slice(d.fin), ligne))
  const resp = responsabiliteDans(ligne)
  if (dates.length === 0) {
    // A second line of the claim above: its nature or its responsibility.
    const precedent = etat.sinistres[etat.sinistres.length - 1]
    const conducteur = conducteurNomme(etat, i)
    if (precedent && etat.section === 'sinistres' && (nature || resp || conducteur) && i - (precedent.date.source.ligne - 1) <= 2) {
      if (!precedent.type && nature) precedent.type = lu(nature.type, etat, i, nature.incertain)
      if (!precedent.resp && resp) precedent.resp = lu(resp.valeur, etat, i, resp.incertain)
      if (!precedent.conducteur && conducteur) precedent.conducteur = conducteur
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
  sinistre.conducteur = conducteurNomme(etat, i)
  etat.sinistres.push(sinistre)
  return true
}

const APRES_DU = /\b(?:du|from|p[ée]riode\s+du|entre\s+le)\s+(?:le\s+)?$/i
const AVANT_AU = /^\s*(?:au|to|jusqu'au|et\s+le|[-–—])\s*(?:le\s+)?/i
const MOTS_VEHICULE = /(?<!\p{L})(?:pour\s+(?:le|un|son)\s+v[ée]hicule|v[ée]hicule|immatricul[ée]e?|de\s+marque)(?!\p{L})|[()]/giu

// What a table row or a phrase says besides its dates and plate: the vehicle, or the reason.
function vehiculeEtMotif(etat: Etat, i: number, p: PeriodeReleve, texte: string): void {
  for (const morceau of cellules(texte.replace(/\b(?:p[ée]riode\s+)?du\b|\bau\b|\bfrom\b|\bto\b|[():;,–—]/gi, '\t'))) {
    const t = morceau.replace(/^[\s-]+|[\s.-]+$/g, '')
    if (t.length < 2 || EN_COURS.test(t) || !/\p{L}{2}/u.test(t) || /^(?:v[ée]hicule|immat)/i.test(t)) continue
    const motif = lireMotif(t)
    if (motif && motif.motif !== 'autre') {
      if (!p.motif) p.motif = lu(motif.motif, etat, i, motif.incertain)
    } else if (!p.vehicule && t.length <= 40) {
      p.vehicule = lu(t, etat, i)
    }
  }
}

function sansMorceaux(texte: string, morceaux: ReadonlyArray<{ debut: number; fin: number }>): string {
  let t = texte
  for (const m of [...morceaux].sort((a, b) => b.debut - a.debut)) t = t.slice(0, m.debut) + '\t' + t.slice(m.fin)
  return t
}

// A phrase "du 01/04/2019 au 31/03/2022 pour le véhicule …" anywhere in a line: one period.
function lirePhrasePeriode(etat: Etat, i: number): boolean {
  const ligne = etat.lignes[i]
  const dates = datesDans(ligne)
  for (let k = 0; k < dates.length; k++) {
    const d = dates[k]
    if (!APRES_DU.test(ligne.slice(Math.max(0, d.debut - 16), d.debut))) continue
    const suite = AVANT_AU.exec(ligne.slice(d.fin))
    if (!suite) continue
    const ou = d.fin + suite[0].length
    const p = periodeVide()
    p.debut = lu(d.valeur, etat, i, d.incertain)
    let finPhrase: number
    if (dates[k + 1]?.debut === ou) {
      p.fin = lu(dates[k + 1].valeur, etat, i, dates[k + 1].incertain)
      finPhrase = dates[k + 1].fin
    } else {
      const enCours = /^(?:en\s+cours|[àa]\s+ce\s+jour|ce\s+jour|ongoing|to\s+date)/i.exec(ligne.slice(ou))
      if (!enCours) continue
      p.fin = lu(null, etat, i)
      finPhrase = ou + enCours[0].length
    }
    // The vehicle and plate named in the rest of the sentence.
    const finPhraseSuivante = ligne.slice(finPhrase).search(/[.;](?:\s|$)|\b(?:du|from)\s+\d/)
    const apres = ligne.slice(finPhrase, finPhraseSuivante < 0 ? ligne.length : finPhrase + finPhraseSuivante)
    const plaque = plaquesDans(apres)[0]
    if (plaque) p.immat = lu(plaque.valeur, etat, i)
    vehiculeEtMotif(etat, i, p, sansMorceaux(apres, plaque ? [plaque] : []).replace(MOTS_VEHICULE, ' ').replace(/^\s*,/, ''))
    etat.lignesPeriodes.push(p)
    return true
  }
  return false
}

// A row of a periods table: its first date starts the period, its second ends it.
function lireLignePeriode(etat: Etat, i: number, occurrences: readonly Occurrence[]): boolean {
  if (etat.section !== 'periodes' || occurrences.length > 0) return false
  const ligne = etat.lignes[i]
  const dates = datesDans(ligne)
  if (dates.length === 0 || INDICE_SINISTRE.test(ligne)) return false
  const p = periodeVide()
  p.debut = lu(dates[0].valeur, etat, i, dates[0].incertain)
  if (dates[1]) p.fin = lu(dates[1].valeur, etat, i, dates[1].incertain)
  else if (EN_COURS.test(ligne.slice(dates[0].fin))) p.fin = lu(null, etat, i)
  const plaque = plaquesDans(ligne)[0]
  if (plaque) p.immat = lu(plaque.valeur, etat, i)
  vehiculeEtMotif(etat, i, p, sansMorceaux(ligne, [...dates, ...(plaque ? [plaque] : [])]))
  if (p.motif && p.fin?.valeur) p.resiliation = lu(p.fin.valeur, etat, i)
  etat.lignesPeriodes.push(p)
  return true
}

// A row of a drivers table: a cell without a column label may say the role.
function lireRangeeConducteur(etat: Etat, i: number, cells: string[], champs: Array<Champ | null>): void {
  const c = nouveauConducteur(etat)
  cells.forEach((texte, k) => {
    const champ = champs[k]
    if (champ === 'nom' || champ === 'prenom' || champ === 'conducteur') {
      const n = nomPropre(texte)
      if (n) c[champ === 'prenom' ? 'prenom' : 'nom'] = lu(n, etat, i)
    } else if (champ === 'naissance' || champ === 'permisDate') {
      const d = lireDate(etat, i, texte)
      if (d) c[champ] = d
    } else if (champ === 'permisNumero') {
      if (/\d/.test(texte)) c.permisNumero = lu(texte, etat, i)
    }
    if (/^(?:conducteur\s+)?principal$/i.test(texte)) c.role = lu('principal', etat, i)
    else if (/^(?:conducteur\s+)?(?:secondaire|occasionnel|second|additionnel)$/i.test(texte)) c.role = lu('secondaire', etat, i)
  })
}

function lireLigne(etat: Etat, i: number): void {
  const ligne = etat.lignes[i]
  if (ligne.trim() === '') return
  if (EN_COURS.test(ligne) && /contrat|cover|couverture|assur/i.test(ligne) && datesDans(ligne).length <= 1) etat.enCours = { ligne: i + 1, texte: ligne }
  const section = sectionDe(ligne)
  const occurrences = libellesDans(ligne)
  if (section !== null) {
    etat.section = section
    etat.entete = null
    if (section === 'souscripteur') etat.personne = etat.souscripteur
    // "Conducteur principal" alone opens that driver's block.
    const role = occurrences.find((o) => o.champ === 'conducteurPrincipal' || o.champ === 'conducteurSecondaire')
    if (role) lireChamp(etat, i, role.champ, '', role)
    else if (section === 'conducteurs') etat.conducteur = null
    return
  }
  if (etat.section === 'sinistres' && NEANT.test(ligne.trim())) return
  if (lireSinistre(etat, i)) return
  if (lireLignePeriode(etat, i, occurrences)) return
  // A phrase of a period leaves the line's other labels to read (a letter says much in one sentence).
  const phrase = lirePhrasePeriode(etat, i)
  // A table's header row ("Rôle | Nom | Date de naissance | Date du permis"): the rows below give
  // one driver each, their cells in the header's order.
  const cells = cellules(ligne)
  if (occurrences.length >= 2 && cells.length >= occurrences.length && datesDans(ligne).length === 0 && occurrences.every((_, k) => valeurDe(ligne, occurrences, k) === '')) {
    etat.entete = { section: etat.section, champs: cells.map((c) => libellesDans(c)[0]?.champ ?? null) }
    return
  }
  if (occurrences.length === 0 && etat.entete && etat.entete.section === etat.section && etat.section === 'conducteurs' && cells.length === etat.entete.champs.length) {
    lireRangeeConducteur(etat, i, cells, etat.entete.champs)
    return
  }
  occurrences.forEach((o, k) => {
    if (phrase && (o.champ === 'debut' || o.champ === 'fin' || o.champ === 'immat' || o.champ === 'vehicule')) return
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

// The driver of each claim: the person of the RI whose name the claim line names best (most of its
// words found); two persons named as well are both candidates, and the first is marked.
function conducteursDesSinistres(etat: Etat): SinistreReleve[] {
  const personnes = [etat.souscripteur, ...etat.conducteurs]
    .filter((p) => p.nom)
    .map((p) => ({ complet: [p.nom?.valeur, p.prenom?.valeur].filter(Boolean).join(' '), mots: [p.nom?.valeur, p.prenom?.valeur].join(' ').split(/\s+/).filter((m) => m.length >= 2) }))
  const echapper = (m: string) => m.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')
  return etat.sinistres.map(({ ligne, ...s }) => {
    if (s.conducteur) return s
    const scores = new Map<string, number>()
    for (const p of personnes) {
      const n = p.mots.filter((m) => new RegExp(`(?<!\\p{L})${echapper(m)}(?!\\p{L})`, 'iu').test(ligne)).length
      // The surname alone is enough; a first name alone is not.
      if (n > 0 && p.mots.some((m) => m === m.toUpperCase() && ligne.includes(m))) scores.set(p.complet, Math.max(scores.get(p.complet) ?? 0, n))
      else if (n >= 2) scores.set(p.complet, Math.max(scores.get(p.complet) ?? 0, n))
    }
    const meilleurs = [...scores].sort((a, b) => b[1] - a[1])
    if (meilleurs.length === 0) return s
    const exaequo = meilleurs.filter(([, n]) => n === meilleurs[0][1]).map(([nom]) => nom)
    const conducteur: Lu<string> = { valeur: exaequo[0], source: s.date.source }
    if (exaequo.length > 1) {
      conducteur.incertain = 'plusieurs conducteurs possibles'
      conducteur.autres = exaequo.slice(1)
    }
    return { ...s, conducteur }
  })
}

function coefficient(etat: Etat): PropositionReleve['coefficient'] {
  const valeur = choisir(etat.coefficient.map((c) => c.valeur))
  if (!valeur) return null
  const date = etat.coefficient.find((c) => c.valeur.valeur === valeur.valeur && c.date)?.date ?? null
  return { valeur, date }
}

// The insurer's name in the letterhead, when no label gives it: marked, the reader guessed. A
// letterhead "PRÉVOYANCE DU RHÔNE — Société d'assurance mutuelle" gives the name, not its kind.
function assureurEnTete(etat: Etat): Lu<string> | null {
  for (let i = 0; i < Math.min(8, etat.lignes.length); i++) {
    for (const c of cellules(etat.lignes[i])) {
      const parties = c.split(/\s+[–—-]\s+/)
      const k = parties.findIndex((p) => p.length < 60 && /\b(?:assurances?|mutuelle|insurance|IARD)\b/i.test(p) && datesDans(p).length === 0 && !/relev[ée]|information|certificat|attestation/i.test(p))
      if (k < 0) continue
      const nom = GENERIQUE_ASSUREUR.test(parties[k]) ? parties.find((p, j) => j !== k && /\p{L}{3}/u.test(p)) : parties[k]
      if (nom) return lu(nom.trim(), etat, i, 'nom lu dans l’en-tête')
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
    entete: null,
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
