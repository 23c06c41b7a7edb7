// The keys of the page, as the help panel lists them: one line per key, grouped by where they act.

export interface Raccourci {
  touches: string
  action: string
}

export interface GroupeRaccourcis {
  titre: string
  raccourcis: readonly Raccourci[]
}

export const RACCOURCIS: readonly GroupeRaccourcis[] = [
  {
    titre: 'Espaces de travail',
    raccourcis: [
      { touches: 'Ctrl+T', action: 'Nouvel espace, la référence prête à saisir' },
      { touches: 'Ctrl+W', action: "Fermer l'espace affiché" },
      { touches: 'Ctrl+Tab ou Ctrl+PgSuiv', action: 'Espace suivant' },
      { touches: 'Ctrl+Maj+Tab ou Ctrl+PgPréc', action: 'Espace précédent' },
      { touches: 'Alt+1 … Alt+8', action: "Aller à l'espace de ce rang" },
      { touches: 'Alt+9', action: 'Aller au dernier espace' },
      { touches: 'Ctrl+O', action: 'Dossiers enregistrés' },
      { touches: 'Ctrl+P', action: 'Imprimer la fiche' },
      { touches: 'Ctrl+Maj+S', action: 'Copier la synthèse' },
      { touches: 'Ctrl+Maj+O', action: 'Lire un relevé' },
    ],
  },
  {
    titre: 'Saisie',
    raccourcis: [
      { touches: 'Tab / Maj+Tab', action: 'Champ suivant / précédent, dans l’ordre de lecture' },
      { touches: 'Entrée', action: "Valider le champ ; de la référence à la date d'effet, puis à la première période" },
      { touches: 'Ctrl+Entrée', action: 'Quitter le tableau des périodes pour la colonne de validation' },
      { touches: 'Alt+A / Alt+M', action: 'Type de la ligne de période : Auto / Moto' },
      { touches: '0, 5, 1', action: 'Part de responsabilité du sinistre : 0 %, 50 %, 100 %' },
      { touches: 'Ctrl+Z', action: 'Annuler la dernière suppression, tant que l’offre s’affiche' },
    ],
  },
  {
    titre: 'Fenêtres',
    raccourcis: [
      { touches: 'Échap', action: 'Fermer le menu, le panneau ou la question' },
      { touches: 'F1 ou ?', action: 'Cette aide' },
    ],
  },
]
