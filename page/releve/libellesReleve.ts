// The French names of a proposal's values, as the dialog lists them.

const CHAMPS: Readonly<Record<string, string>> = {
  assureur: 'Assureur',
  dateArretee: 'Relevé arrêté au',
  'souscripteur.nom': 'Souscripteur',
  'souscripteur.prenom': 'Prénom du souscripteur',
  'souscripteur.naissance': 'Naissance du souscripteur',
  nom: 'Nom',
  prenom: 'Prénom',
  naissance: 'Naissance',
  role: 'Rôle',
  permisDate: 'Date du permis',
  permisNumero: 'N° de permis',
  debut: 'Début',
  fin: 'Fin',
  echeance: 'Échéance',
  immat: 'Immatriculation',
  vehicule: 'Véhicule',
  resiliation: 'Résiliation',
  motif: 'Motif de résiliation',
  'coefficient.valeur': 'CRM',
  'coefficient.date': 'CRM au',
  date: 'Date',
  type: 'Nature',
  resp: 'Responsabilité',
  conducteur: 'Conducteur',
}

const GROUPES: Readonly<Record<string, string>> = { conducteurs: 'Conducteur', periodes: 'Période', sinistres: 'Sinistre' }

// "periodes.1.debut" → "Période 2 · Début".
export function libelleChemin(chemin: string): string {
  if (CHAMPS[chemin]) return CHAMPS[chemin]
  const m = /^(conducteurs|periodes|sinistres)\.(\d+)\.(\w+)$/.exec(chemin)
  if (m) return `${GROUPES[m[1]]} ${Number(m[2]) + 1} · ${CHAMPS[m[3]] ?? m[3]}`
  return chemin
}

// A value as the broker reads and corrects it: an ongoing end is "en cours".
export function texteValeur(valeur: unknown): string {
  if (valeur === null) return 'en cours'
  return typeof valeur === 'string' ? valeur : ''
}
