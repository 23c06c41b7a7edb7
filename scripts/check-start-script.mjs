#!/usr/bin/env node
// Fails when the page's start script is past its budget: the module scripts that index.html loads,
// and the chunks it preloads with them, compressed with Brotli at quality 11 (the figure
// DESIGN.md section 6 budgets). Chunks loaded on demand are not counted.
// Usage: check-start-script.mjs <page build folder> <budget in bytes>
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { brotliCompressSync, constants } from 'node:zlib'

const [dossier, budgetTexte] = process.argv.slice(2)
const budget = Number(budgetTexte)
if (!dossier || !Number.isInteger(budget) || budget <= 0) {
  console.error('usage: check-start-script.mjs <page build folder> <budget in bytes>')
  process.exit(2)
}

const html = readFileSync(join(dossier, 'index.html'), 'utf8')
const scripts = [
  ...[...html.matchAll(/<script\b[^>]*\btype="module"[^>]*\bsrc="\/([^"]+)"/g)].map((m) => m[1]),
  ...[...html.matchAll(/<link\b[^>]*\brel="modulepreload"[^>]*\bhref="\/([^"]+)"/g)].map((m) => m[1]),
]
if (scripts.length === 0) {
  console.error(`no start script named in ${join(dossier, 'index.html')}`)
  process.exit(1)
}

// The same settings as `brotli -q 11` (its default window is 2^24 bytes).
const brotli = (texte) =>
  brotliCompressSync(texte, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24, [constants.BROTLI_PARAM_SIZE_HINT]: texte.length },
  }).length

let total = 0
for (const nom of scripts) {
  const texte = readFileSync(join(dossier, nom))
  const taille = brotli(texte)
  total += taille
  console.log(`${nom}: ${texte.length} bytes raw, ${taille} bytes Brotli q11`)
}
console.log(`start script: ${total} bytes Brotli q11 (budget ${budget})`)
if (total > budget) {
  console.error(`the start script is ${total - budget} bytes past its budget: load what the first screen does not need on demand`)
  process.exit(1)
}
