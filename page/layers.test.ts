import { describe, expect, it } from 'vitest'
import { readdirSync, readFileSync } from 'node:fs'
import { join, relative, resolve, dirname } from 'node:path'

// Imports run one way between the page's folders: the frame on top; the case, the timeline and
// the tools below it (the timeline and the tools may read the case's stores); shared pieces and
// the pure rules at the bottom.
const PERMIS: Record<string, readonly string[]> = {
  frame: ['frame', 'workspace', 'timeline', 'tools', 'ui', 'domain', 'bridge'],
  timeline: ['timeline', 'workspace', 'ui', 'domain'],
  tools: ['tools', 'workspace', 'ui', 'domain'],
  workspace: ['workspace', 'ui', 'domain'],
  ui: ['ui', 'domain'],
  domain: ['domain'],
  bridge: ['bridge'],
}

const racine = dirname(new URL(import.meta.url).pathname)

function fichiers(dossier: string): string[] {
  return readdirSync(join(racine, dossier), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? fichiers(join(dossier, e.name)) : /\.(ts|vue)$/.test(e.name) ? [join(dossier, e.name)] : [],
  )
}

function importsRelatifs(fichier: string): string[] {
  const texte = readFileSync(join(racine, fichier), 'utf8')
  return [...texte.matchAll(/(?:import|from)\s+['"](\.{1,2}\/[^'"]+)['"]/g)].map((m) => m[1])
}

describe('imports between folders', () => {
  for (const dossier of Object.keys(PERMIS)) {
    it(`${dossier}/ imports only ${PERMIS[dossier].join(', ')}`, () => {
      const fautes: string[] = []
      for (const fichier of fichiers(dossier)) {
        for (const chemin of importsRelatifs(fichier)) {
          const cible = relative(racine, resolve(racine, dirname(fichier), chemin)).split('/')[0]
          if (!PERMIS[dossier].includes(cible)) fautes.push(`${fichier} -> ${chemin}`)
        }
      }
      expect(fautes).toEqual([])
    })
  }
})
