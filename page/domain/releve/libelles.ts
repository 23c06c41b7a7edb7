// The labels of an RI's fields, as insurers write them in French and in the English half of the
// European template. A label "en tête" must start a cell (the line's start, after a column gap, a
// rule, a semicolon, a slash or a sentence end); the others are phrases found anywhere in a line
// ("né le", "arrêtées au").

export type Champ =
  | 'assureur'
  | 'dateArretee'
  | 'souscripteur'
  | 'nom'
  | 'prenom'
  | 'naissance'
  | 'conducteurPrincipal'
  | 'conducteurSecondaire'
  | 'conducteur'
  | 'permisDate'
  | 'permisNumero'
  | 'debut'
  | 'fin'
  | 'resiliation'
  | 'motif'
  | 'echeance'
  | 'immat'
  | 'vehicule'
  | 'coefficient'
  | 'dateCoefficient'

interface Libelle {
  champ: Champ
  motif: RegExp
  enTete: boolean
}

const L = (champ: Champ, enTete: boolean, motif: RegExp): Libelle => ({ champ, enTete, motif })

// Tried in this order: at one position the first label listed wins.
export const LIBELLES: readonly Libelle[] = [
  L('dateArretee', false, /informations?\s+arr[êe]t[ée]es?\s+(?:au|le)|(?:relev[ée]|situation)\s+(?:d'informations?\s+)?arr[êe]t[ée]e?\s+(?:au|le)|arr[êe]t[ée]\s+au|relev[ée]\s+(?:d'informations?\s+)?(?:[ée]tabli|[ée]dit[ée])\s+le|date\s+d'[ée](?:dition|tablissement)(?:\s+du\s+relev[ée])?|date\s+du\s+relev[ée]|[ée]dit[ée]\s+le|date\s+of\s+issue|information\s+(?:as\s+)?(?:at|on)\b|fait\s+[àa]\s+[A-ZÉ][\w' -]{0,30},?\s+le|^[A-ZÉ][\w' -]{1,30},\s+le(?=\s+\d)/iu),
  L('assureur', true, /(?:nom\s+de\s+l'|l')?assureur|compagnie(?:\s+d'assurances?)?|soci[ée]t[ée]\s+d'assurances?|entreprise\s+d'assurances?|name\s+of\s+(?:the\s+)?insurer|insurer|insurance\s+(?:company|undertaking)/i),
  L('permisNumero', false, /(?:n[°o]|num[ée]ro)\s*(?:de|du)\s+permis(?:\s+de\s+conduire)?|permis(?:\s+de\s+conduire)?\s+n[°o]|(?:driving\s+)?licen[cs]e\s+(?:n[°o]|number)/i),
  L('permisDate', false, /date\s+(?:d'obtention\s+)?(?:du|de)\s+permis(?:\s+de\s+conduire)?(?:\s+B)?|date\s+d'obtention(?:\s+du\s+permis)?|permis(?:\s+de\s+conduire)?(?:\s+(?:B|A|A1|A2|AM|BE|B96))?\s+(?:obtenu|d[ée]livr[ée])\s+le|titulaire\s+du\s+permis(?:\s+B)?\s+depuis\s+le|(?:date\s+of\s+)?(?:driving\s+)?licen[cs]e\s+(?:date|issued(?:\s+on)?)|date\s+of\s+(?:driving\s+)?licen[cs]e|(?<=permis[^;]{0,40})(?:obtenu|d[ée]livr[ée])\s+le/i),
  L('permisDate', true, /permis(?:\s+(?:B|A|A1|A2|AM|BE|de\s+conduire))?(?=\s*(?::|\t|$))/i),
  L('naissance', false, /date\s+de\s+naissance|n[ée]e?\s*(?:\(e\))?\s+le|date\s+of\s+birth|born\s+on/i),
  L('naissance', true, /naissance/i),
  L('prenom', true, /pr[ée]noms?|first\s+names?|given\s+names?/i),
  L('conducteurPrincipal', true, /conducteur\s+(?:habituel|principal)|main\s+driver|principal\s+driver/i),
  L('conducteurSecondaire', true, /conducteur\s+(?:secondaire|occasionnel|additionnel|d[ée]sign[ée])|second\s+conducteur|(?:additional|named|secondary)\s+driver/i),
  L('conducteur', true, /conducteur(?:\s*\/\s*driver)?(?=\s*:)|driver(?=\s*:)/i),
  L('souscripteur', false, /(?:certifions|certifie|attestons|atteste)\s+que|nom\s+du\s+souscripteur|nom\s+de\s+l'assur[ée]e?/i),
  L('souscripteur', true, /souscript(?:eur|rice)|assur[ée]e?\s*(?:\(e\))?(?=\s*(?::|\t|$))|preneur\s+d'assurance|policyholder|titulaire\s+du\s+contrat/i),
  L('nom', true, /nom(?:\s+de\s+famille|\s+et\s+pr[ée]noms?|\s+usuel)?(?=[\s:/]|$)|surname|last\s+name|name(?=[\s:]|$)/i),
  L('debut', false, /date\s+(?:de\s+)?(?:souscription|d'effet|de\s+d[ée]but|de\s+prise\s+d'effet)(?:\s+du\s+contrat)?|(?:contrat\s+)?souscrit\s+le|assur[ée]e?\s+(?:chez\s+nous\s+)?depuis\s+le|d[ée]but\s+(?:du\s+contrat|de\s+(?:la\s+)?(?:p[ée]riode|couverture|garantie))|start\s+date|date\s+of\s+subscription|subscription\s+date|(?:cover\s+)?from(?=\s*(?::|\t|$))|d[ée]but(?=\s*[:/])/i),
  L('resiliation', false, /date\s+(?:de\s+)?(?:r[ée]siliation|cessation)|r[ée]sili[ée]\s+(?:le|au|[àa]\s+effet\s+du)|a\s+pris\s+fin\s+le|date\s+of\s+termination|termination\s+date|terminated\s+on/i),
  L('debut', true, /(?:date\s+d')?effet(?=\s*(?::|\t|$))/i),
  L('resiliation', true, /r[ée]siliation(?=\s*(?::|\t|$))/i),
  L('fin', false, /date\s+de\s+fin(?:\s+de\s+contrat|\s+du\s+contrat)?|fin\s+(?:du\s+contrat|de\s+contrat|de\s+(?:la\s+)?(?:p[ée]riode|couverture|garantie))|end\s+date|(?:cover\s+)?to(?=\s*(?::|\t|$))|fin(?=\s*[:/])/i),
  L('motif', false, /motif(?:\s+de\s+(?:la\s+)?(?:r[ée]siliation|fin))?|cause\s+de\s+(?:la\s+)?r[ée]siliation|reason(?:\s+for\s+termination)?/i),
  L('echeance', false, /(?:date\s+d')?[ée]ch[ée]ance\s+(?:principale|annuelle)|date\s+d'[ée]ch[ée]ance|(?:annual\s+)?(?:anniversary|renewal)\s+date/i),
  L('echeance', true, /[ée]ch[ée]ance(?=\s*:)/i),
  L('immat', false, /(?:n[°o]\s*d'|num[ée]ro\s+d')?immatriculation|immatricul[ée]e?|registration(?:\s+(?:number|plate|mark))?/i),
  L('immat', true, /immat\.?|plaque/i),
  L('vehicule', false, /(?:pour|concernant|assurant)\s+le\s+v[ée]hicule(?:\s+de\s+marque)?/i),
  L('vehicule', true, /v[ée]hicule(?:\s+assur[ée])?|marque(?:\s*(?:\/|et)\s*mod[èe]le)?|mod[èe]le|vehicle|make\s+and\s+model/i),
  L('dateCoefficient', false, /date\s+d'application(?:\s+du\s+coefficient)?|date\s+applied|applicable\s+(?:depuis\s+)?(?:le|au)|date\s+du\s+coefficient/i),
  L('coefficient', false, /coefficient(?:\s+de)?\s+r[ée]duction[\s-]*majoration|coefficient\s+(?:de\s+)?bonus[\s/-]*malus|bonus[\s/-]*malus(?:\s+coefficient)?|coefficient(?:\s+(?:CRM|applicable|actuel|appliqu[ée]))?|\bCRM\b|no[\s-]claims?\s+bonus/i),
  L('coefficient', true, /bonus|malus|coef\.?/i),
]

export interface Occurrence {
  champ: Champ
  debut: number
  fin: number
  texte: string
}

const AVANT_EN_TETE = /(?:^|\t|\s{2,}|\|\s*|;\s*|[.!?]\s+|\/\s*|[-–—•·]\s+|^\s*[A-H][.)]\s*|\d[.)]\s+)$/

function globalCopie(re: RegExp): RegExp {
  return new RegExp(re.source, re.flags.includes('g') ? re.flags : re.flags + 'g')
}

const MOTIFS_GLOBAUX = LIBELLES.map((l) => ({ ...l, motif: globalCopie(l.motif) }))

function finDeMot(ligne: string, fin: number): boolean {
  return fin >= ligne.length || !/[\p{L}\d]/u.test(ligne[fin])
}

function debutDeMot(ligne: string, debut: number): boolean {
  return debut === 0 || !/[\p{L}\d]/u.test(ligne[debut - 1])
}

// The labels of a line, left to right, without overlaps (at one place the longest wins).
export function libellesDans(ligne: string): Occurrence[] {
  const trouves: Occurrence[] = []
  for (const { champ, motif, enTete } of MOTIFS_GLOBAUX) {
    motif.lastIndex = 0
    for (const m of ligne.matchAll(motif)) {
      const debut = m.index
      const fin = debut + m[0].length
      if (m[0] === '' || !debutDeMot(ligne, debut) || !finDeMot(ligne, fin)) continue
      if (enTete && !AVANT_EN_TETE.test(ligne.slice(Math.max(0, debut - 8), debut))) continue
      trouves.push({ champ, debut, fin, texte: m[0] })
    }
  }
  trouves.sort((a, b) => a.debut - b.debut || b.fin - b.debut - (a.fin - a.debut))
  const out: Occurrence[] = []
  for (const o of trouves) {
    const precedent = out[out.length - 1]
    if (precedent && o.debut < precedent.fin) continue
    out.push(o)
  }
  return out
}

// The text a label gives: up to the next label of the line, without the colon, slashes and
// bilingual label that may stand between.
// In a row of cells the value is the rest of the label's cell or, when the label fills its cell,
// the next cell.
export function valeurDe(ligne: string, occurrences: readonly Occurrence[], i: number): string {
  const fin = i + 1 < occurrences.length ? occurrences[i + 1].debut : ligne.length
  let texte = ligne.slice(occurrences[i].fin, fin)
  const separateur = /^[ :/|–—.…_-]*/.exec(texte)?.[0].length ?? 0
  const cellule = texte.slice(separateur).match(/^\t*[^\t]*/)?.[0] ?? ''
  texte = cellule.replace(/^\t+/, '')
  return texte
    .replace(/^[\s:/|–—.…_-]+/, '')
    .replace(/[\s/|;,(–—-]+$/, '')
    .trim()
}
