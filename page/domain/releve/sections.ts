// The section headings of an RI: a short line alone that names a part of the document, with or
// without the letter of the European template ("F. Sinistres / Claims").

export type Section =
  | 'assureur'
  | 'souscripteur'
  | 'vehicule'
  | 'periodes'
  | 'conducteurs'
  | 'sinistres'
  | 'coefficient'
  | 'resiliation'
  | 'autre'

const PREFIXE = /^(?:(?:section|partie|rubrique)\s+)?(?:[A-H]|\d{1,2}|[IVX]{1,4})\s*[.):–—-]\s*|^(?:section|partie)\s+[A-H\d]+\s*/i

const TITRES: ReadonlyArray<readonly [RegExp, Section]> = [
  [/^(?:(?:historique|antécédents?|relevé|liste|d[ée]tail)\s+(?:des\s+|de\s+)?)?sinistres?(?:\s+(?:d[ée]clar[ée]s|survenus|des\s+\d+\s+derni[èe]res\s+ann[ée]es|enregistr[ée]s))?\b|^sinistralit[ée]|^claims?\b|^accidents?\b/i, 'sinistres'],
  [/^conducteurs?\b|^drivers?\b|^(?:second\s+)?conducteur\s+(?:principal|secondaire|habituel|occasionnel|d[ée]sign[ée])/i, 'conducteurs'],
  [/^(?:souscripteur|preneur\s+d'assurance|assur[ée]e?|titulaire(?:\s+du\s+contrat)?|policyholder|identit[ée]\s+(?:du\s+)?(?:souscripteur|assur[ée]))\b/i, 'souscripteur'],
  [/^(?:v[ée]hicules?(?:\s+assur[ée]s?)?|vehicles?)\b/i, 'vehicule'],
  [/^(?:p[ée]riodes?(?:\s+(?:de\s+couverture|d'assurance|de\s+garantie))?|periods?\s+of\s+(?:insurance\s+)?cover|historique\s+(?:du\s+)?contrat|contrats?(?:\s+souscrits?)?|(?:dur[ée]e\s+d'|historique\s+d')?assurance|couverture)\b/i, 'periodes'],
  [/^(?:coefficient|bonus[\s/-]*malus|crm|r[ée]duction[\s-]*majoration|no[\s-]claims)\b/i, 'coefficient'],
  [/^(?:r[ée]siliation|fin\s+(?:du\s+)?contrat|termination|cessation)\b/i, 'resiliation'],
  [/^(?:assureur|insurer|entreprise\s+d'assurances?|compagnie)\b/i, 'assureur'],
]

// The section a line opens, or null when it is not a heading.
export function sectionDe(ligne: string): Section | null {
  const t = ligne.trim()
  if (t.length === 0 || t.length > 90 || /\d{1,2}[/.-]\d{1,2}[/.-]\d{2,4}/.test(t)) return null
  // A heading stands alone: no value after a colon, no second cell.
  if (/:\s*\S/.test(t) || /\t|\s{3,}/.test(t)) return null
  const sansPrefixe = t.replace(PREFIXE, '')
  for (const [re, section] of TITRES) if (re.test(sansPrefixe)) return section
  return PREFIXE.test(t) && sansPrefixe.length > 0 && sansPrefixe.length < 60 && /^[\p{Lu}]/u.test(sansPrefixe) ? 'autre' : null
}
