import { describe, expect, it } from 'vitest'
import { readdirSync, readFileSync } from 'node:fs'
import { dirname, join } from 'node:path'

// Stored data is read at the door: a stored member by its name (`champTexte`) or the objects of a
// stored list (`listeDObjets`) only in the modules that read what enters. Past them, code takes
// the well-formed shapes they return (domain/lignesSaisies.ts for period rows and claims,
// domain/correctionsLues.ts for what the checks read of the corrections, workspace/contenuLu.ts for
// the members that keep any value); the pure rules take those shapes and read no stored member.
const LECTEURS = ['champTexte', 'listeDObjets']

const MODULES_PORTES = [
  // the readers themselves
  'domain/lecture.ts',
  // the corrections of a case as its checks read them
  'domain/correctionsLues.ts',
  // the relevés stored with a case
  'domain/releve/relevesLus.ts',
  // the workspace list and a dossier's content, where they enter
  'workspace/workspaceList.ts',
  'workspace/dossier.ts',
  // the summaries of the stored dossiers in the dossiers list
  'workspace/resumeDossier.ts',
  // the members of a case's content that keep any value
  'workspace/contenuLu.ts',
  // the calculator's stored history
  'tools/calcHistory.ts',
]

const racine = dirname(new URL(import.meta.url).pathname)
const EXCLUS = ['node_modules', 'dist', 'e2e', 'test']

function fichiers(dossier: string): string[] {
  return readdirSync(join(racine, dossier), { withFileTypes: true }).flatMap((e) => {
    if (e.isDirectory()) return EXCLUS.includes(e.name) ? [] : fichiers(join(dossier, e.name))
    return /\.(ts|vue)$/.test(e.name) && !/\.(test|bench)\.ts$/.test(e.name) ? [join(dossier, e.name)] : []
  })
}

function lecteursUtilises(texte: string): string[] {
  return LECTEURS.filter((nom) => new RegExp(`\\b${nom}\\s*\\(`).test(texte))
}

function estPorte(fichier: string): boolean {
  return MODULES_PORTES.includes(fichier)
}

describe('reads of stored shapes', () => {
  it('sees a read by member name and a read of a stored list', () => {
    expect(lecteursUtilises("const t = champTexte(p, 'debut')\nfor (const o of listeDObjets(v)) {}")).toEqual(LECTEURS)
    expect(lecteursUtilises('const t = p.debut // champTexte is not called here')).toEqual([])
  })

  it('stay in the modules at the door', () => {
    const fautes = fichiers('.')
      .map((f) => f.replace(/^\.\//, ''))
      .filter((f) => !estPorte(f))
      .flatMap((f) => lecteursUtilises(readFileSync(join(racine, f), 'utf8')).map((nom) => `${f}: ${nom}`))
    expect(fautes).toEqual([])
  })

  it('names only modules that exist', () => {
    const tous = fichiers('.').map((f) => f.replace(/^\.\//, ''))
    expect(MODULES_PORTES.filter((m) => !tous.includes(m))).toEqual([])
  })
})
