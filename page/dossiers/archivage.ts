import { defineStore } from 'pinia'
import { ref } from 'vue'
import { texteContrat } from '../stores/contratsTextes'
import { nommerReferences } from './nommer'
import { construireArchive, nomDArchive, relectureConforme } from './archive'
import { offrirArchive } from './fichierArchive'
import { retirerDossiers } from './retrait'

// Archiving dossiers, all or nothing, in two steps the broker sees:
//   1. `enregistrer(refs)`: their stored texts are kept and the archive file is offered through
//      the save dialog; nothing is removed.
//   2. `verifier(relu)`: the file the broker picks is read back; only when it is exactly the file
//      written, and every dossier is still stored as it was written, are they removed, all of
//      them or none.
// `abandonner()` forgets the archive: the dossiers stay. A cancelled dialog, a file not written
// or written in part, another file, a dossier changed meanwhile or a refused removal leave every
// dossier stored.

export type IssueVerification =
  | { ok: true; nombre: number }
  | { ok: false; message: string }

export const TEXTE_RELECTURE_DIFFERENTE =
  "Le fichier lu n'est pas l'archive enregistrée (fichier incomplet ou autre fichier) : aucun dossier n'a été retiré."
export const TEXTE_RETRAIT_REFUSE = "Le stockage a refusé le retrait des dossiers : aucun dossier n'a été retiré."

export function texteDossiersModifies(refs: readonly string[]): string {
  return `Des dossiers ont changé depuis l'enregistrement de l'archive (${nommerReferences(refs)}) : aucun dossier n'a été retiré. Enregistrez une nouvelle archive.`
}

interface ArchiveEnCours {
  texte: string
  textes: Map<string, string>
  nom: string
}

export const useArchivage = defineStore('talvera-archivage', () => {
  const enCours = ref<ArchiveEnCours | null>(null)

  function enregistrer(refs: readonly string[], maintenant = new Date()): void {
    const textes = new Map<string, string>()
    for (const r of refs) {
      const texte = texteContrat(r)
      if (texte !== null) textes.set(r, texte)
    }
    if (textes.size === 0) return
    const archive = { texte: construireArchive(textes), textes, nom: nomDArchive(maintenant) }
    enCours.value = archive
    offrirArchive(archive.texte, archive.nom)
  }

  async function verifier(relu: string | null): Promise<IssueVerification> {
    const archive = enCours.value
    if (!archive) return { ok: false, message: TEXTE_RELECTURE_DIFFERENTE }
    if (!relectureConforme(relu, archive.texte)) return { ok: false, message: TEXTE_RELECTURE_DIFFERENTE }
    const modifies = [...archive.textes].filter(([r, texte]) => texteContrat(r) !== texte).map(([r]) => r)
    if (modifies.length > 0) return { ok: false, message: texteDossiersModifies(modifies) }
    if (!(await retirerDossiers(archive.textes))) return { ok: false, message: TEXTE_RETRAIT_REFUSE }
    enCours.value = null
    return { ok: true, nombre: archive.textes.size }
  }

  function abandonner(): void {
    enCours.value = null
  }

  return { enCours, enregistrer, verifier, abandonner }
})
