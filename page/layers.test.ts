import { describe, expect, it } from 'vitest'
import { existsSync, readdirSync, readFileSync } from 'node:fs'
import { join, relative, resolve, dirname } from 'node:path'

// Imports run one way between the page's folders: the frame on top; the case on screen, the
// dossiers list, the relevé reader's dialog, the timeline and the tools below it; the open workspaces below those; shared pieces, the stores and
// the pure rules at the bottom. The bridge to the host stands apart and only the frame uses it.
const PERMIS: Record<string, readonly string[]> = {
  frame: ['frame', 'case', 'dossiers', 'releve', 'timeline', 'tools', 'workspace', 'stores', 'ui', 'domain', 'bridge'],
  case: ['case', 'workspace', 'stores', 'ui', 'domain'],
  dossiers: ['dossiers', 'workspace', 'stores', 'ui', 'domain'],
  releve: ['releve', 'workspace', 'stores', 'ui', 'domain'],
  timeline: ['timeline', 'workspace', 'stores', 'ui', 'domain'],
  tools: ['tools', 'workspace', 'stores', 'ui', 'domain'],
  workspace: ['workspace', 'stores', 'ui', 'domain'],
  stores: ['stores', 'domain'],
  ui: ['ui', 'domain'],
  domain: ['domain'],
  bridge: ['bridge'],
  // Made at build time (the symbols font), used by no page code.
  fonts: ['fonts'],
}

// Test helpers may reach any folder; nothing outside tests may import them.
const AIDES_DE_TEST = 'test'

const racine = dirname(new URL(import.meta.url).pathname)

function fichiers(dossier: string): string[] {
  return readdirSync(join(racine, dossier), { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? fichiers(join(dossier, e.name)) : /\.(ts|vue)$/.test(e.name) ? [join(dossier, e.name)] : [],
  )
}

const estTest = (fichier: string) => /\.(test|bench)\.ts$/.test(fichier)

// Static imports and re-exports, and dynamic import() calls.
function importsRelatifs(texte: string): string[] {
  const statiques = [...texte.matchAll(/(?:import|from)\s+['"](\.{1,2}\/[^'"]+)['"]/g)].map((m) => m[1])
  const dynamiques = [...texte.matchAll(/import\s*\(\s*['"](\.{1,2}\/[^'"]+)['"]\s*\)/g)].map((m) => m[1])
  return [...statiques, ...dynamiques]
}

function dossierCible(fichier: string, chemin: string): string {
  return relative(racine, resolve(racine, dirname(fichier), chemin)).split('/')[0]
}

// The page's file an import names, or null for another kind (an asset, a style sheet).
function fichierImporte(fichier: string, chemin: string): string | null {
  const base = relative(racine, resolve(racine, dirname(fichier), chemin))
  return [base, `${base}.ts`, `${base}/index.ts`].find((f) => /\.(ts|vue)$/.test(f) && existsSync(join(racine, f))) ?? null
}

// The import circles among the page's files, types included, each as the files it goes through.
function circles(): string[] {
  const pages = Object.keys(PERMIS).flatMap(fichiers).filter((f) => !estTest(f))
  const suivants = new Map(
    pages.map((f) => [f, importsRelatifs(readFileSync(join(racine, f), 'utf8')).flatMap((c) => fichierImporte(f, c) ?? [])]),
  )
  const trouves: string[] = []
  const enCours: string[] = []
  const vus = new Set<string>()
  function parcourir(f: string): void {
    vus.add(f)
    enCours.push(f)
    for (const s of suivants.get(f) ?? []) {
      if (enCours.includes(s)) trouves.push([...enCours.slice(enCours.indexOf(s)), s].join(' -> '))
      else if (!vus.has(s)) parcourir(s)
    }
    enCours.pop()
  }
  for (const f of pages) if (!vus.has(f)) parcourir(f)
  return trouves
}

describe('imports between files', () => {
  // A circle, even of types only, ties its files into one: neither can be read or moved alone.
  it('run without a circle', () => {
    expect(circles()).toEqual([])
  })
})

describe('imports between folders', () => {
  it('sees dynamic imports as well as static ones', () => {
    const texte = "import a from './a'\nexport { b } from '../b'\nconst c = await import('../c/d')"
    expect(importsRelatifs(texte)).toEqual(['./a', '../b', '../c/d'])
  })

  for (const dossier of Object.keys(PERMIS)) {
    it(`${dossier}/ imports only ${PERMIS[dossier].join(', ')}`, () => {
      const fautes: string[] = []
      for (const fichier of fichiers(dossier)) {
        const permis = estTest(fichier) ? [...PERMIS[dossier], AIDES_DE_TEST] : PERMIS[dossier]
        for (const chemin of importsRelatifs(readFileSync(join(racine, fichier), 'utf8'))) {
          if (!permis.includes(dossierCible(fichier, chemin))) fautes.push(`${fichier} -> ${chemin}`)
        }
      }
      expect(fautes).toEqual([])
    })
  }

  it('every folder of the page has its place in the order', () => {
    const dossiers = readdirSync(racine, { withFileTypes: true })
      .filter((e) => e.isDirectory() && !['node_modules', 'dist', 'e2e', AIDES_DE_TEST].includes(e.name))
      .map((e) => e.name)
    expect(dossiers.filter((d) => !(d in PERMIS))).toEqual([])
  })
})
