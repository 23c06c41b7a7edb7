// The calculator as a pure state machine: a key and the current state give the next state and,
// for "=", the calculation to record. Operations apply one after another as typed (left to right,
// no precedence). Numbers are read and written with plain number functions; nothing is evaluated
// as code.
//
// API (stable):
//   ETAT_INITIAL                 display "0", no operator, no previous operand, not fresh
//   presser(etat, touche)        { etat, calcul } where calcul is { e, r } to record, or null
//   rappeler(etat, resultat)     the state showing a recalled result, or etat when the text is no number
//   calculer(a, op, b)           the result text of two operand texts
//   ecrireNombre(x)              x rounded to 12 significant digits, in its shortest text
//   estErreur(display), estNombreAffichable(text)

export type Operateur = '+' | '−' | '×' | '÷'
export type Chiffre = '0' | '1' | '2' | '3' | '4' | '5' | '6' | '7' | '8' | '9'
export type Touche = Chiffre | Operateur | '.' | '=' | 'C' | '⌫'

export interface EtatCalc {
  display: string
  operator: Operateur | null
  previous: string | null
  fresh: boolean
}

export interface Calcul {
  e: string
  r: string
}

export interface Pression {
  etat: EtatCalc
  calcul: Calcul | null
}

export const ETAT_INITIAL: EtatCalc = { display: '0', operator: null, previous: null, fresh: false }

export const ERREUR_DIVISION = 'Err ÷ 0'
const LONGUEUR_MAX = 14
const CHIFFRES_SIGNIFICATIFS = 12
const OPERATEURS: readonly string[] = ['+', '−', '×', '÷']

export function estErreur(display: string): boolean {
  return display.startsWith('Err')
}

// The texts the calculator itself writes: an optional minus, digits, decimals, an exponent.
const NOMBRE_AFFICHABLE = /^-?\d+(?:\.\d+)?(?:e[+-]\d+)?$/

export function estNombreAffichable(text: unknown): text is string {
  return typeof text === 'string' && NOMBRE_AFFICHABLE.test(text) && Number.isFinite(Number(text))
}

// Number's own text is the shortest that reads back as the same number, with decimal notation
// from 1e-6 up to 1e21 and exponent notation beyond.
export function ecrireNombre(x: number): string {
  return String(Number(x.toPrecision(CHIFFRES_SIGNIFICATIFS)))
}

export function calculer(a: string, op: string, b: string): string {
  const x = Number.parseFloat(a)
  const y = Number.parseFloat(b)
  if (Number.isNaN(x) || Number.isNaN(y)) return '0'
  switch (op) {
    case '+':
      return ecrireNombre(x + y)
    case '−':
      return ecrireNombre(x - y)
    case '×':
      return ecrireNombre(x * y)
    case '÷':
      return y === 0 ? ERREUR_DIVISION : ecrireNombre(x / y)
    default:
      return '0'
  }
}

function estOperateur(touche: Touche): touche is Operateur {
  return OPERATEURS.includes(touche)
}

function effacerDernier(etat: EtatCalc): EtatCalc {
  // A result or an error is one whole value: cutting a character off would give another number
  // ("1e+21" to "1e+2") or no number at all.
  if (etat.fresh || estErreur(etat.display)) return { ...etat, display: '0' }
  const reste = etat.display.slice(0, -1)
  return { ...etat, display: reste === '' || reste === '-' ? '0' : reste }
}

function taperChiffre(etat: EtatCalc, chiffre: Chiffre): EtatCalc {
  if (etat.fresh || estErreur(etat.display)) return { ...etat, display: chiffre, fresh: false }
  if (etat.display === '0') return { ...etat, display: chiffre }
  if (etat.display.length >= LONGUEUR_MAX) return etat
  return { ...etat, display: etat.display + chiffre }
}

function taperPoint(etat: EtatCalc): EtatCalc {
  if (etat.fresh || estErreur(etat.display)) return { ...etat, display: '0.', fresh: false }
  if (etat.display.includes('.')) return etat
  return { ...etat, display: etat.display + '.' }
}

function taperOperateur(etat: EtatCalc, op: Operateur): EtatCalc {
  if (estErreur(etat.display)) return etat
  let display = etat.display
  if (etat.operator !== null && etat.previous !== null && !etat.fresh) {
    display = calculer(etat.previous, etat.operator, etat.display)
    // A chained division by zero ends the calculation on the error, with nothing pending.
    if (estErreur(display)) return { display, operator: null, previous: null, fresh: true }
  }
  return { display, operator: op, previous: display, fresh: true }
}

function egal(etat: EtatCalc): Pression {
  if (etat.operator === null || etat.previous === null || estErreur(etat.display)) return { etat, calcul: null }
  const e = `${etat.previous} ${etat.operator} ${etat.display}`
  const r = calculer(etat.previous, etat.operator, etat.display)
  const suivant: EtatCalc = { display: r, operator: null, previous: null, fresh: true }
  return { etat: suivant, calcul: estErreur(r) ? null : { e, r } }
}

export function presser(etat: EtatCalc, touche: Touche): Pression {
  if (touche === '=') return egal(etat)
  return { etat: etatApres(etat, touche), calcul: null }
}

function etatApres(etat: EtatCalc, touche: Exclude<Touche, '='>): EtatCalc {
  if (touche === 'C') return ETAT_INITIAL
  if (touche === '⌫') return effacerDernier(etat)
  if (touche === '.') return taperPoint(etat)
  if (estOperateur(touche)) return taperOperateur(etat, touche)
  return taperChiffre(etat, touche)
}

export function rappeler(etat: EtatCalc, resultat: unknown): EtatCalc {
  if (!estNombreAffichable(resultat)) return etat
  return { display: resultat, operator: null, previous: null, fresh: true }
}
