import { copyFileSync, readFileSync } from 'node:fs'
import { join, resolve } from 'node:path'
import { defineConfig, type Plugin } from 'vite'
import vue from '@vitejs/plugin-vue'
import { policeSymboles } from './fonts/policeSymboles'

const here = import.meta.dirname
const version: string = JSON.parse(readFileSync(join(here, 'package.json'), 'utf8')).version
const fontFolder = join(here, 'node_modules/@fontsource-variable/plus-jakarta-sans')

// Files the page serves besides its scripts and style sheet: the icon, the embedded font and the
// symbols font made here.
function staticAssets(): Plugin {
  const files: Record<string, string> = {
    'favicon.ico': resolve(here, '../assets/favicon.ico'),
    'fonts/plus-jakarta-sans-var.woff2': join(fontFolder, 'files/plus-jakarta-sans-latin-wght-normal.woff2'),
    'fonts/plusjakartasans-OFL.txt': join(fontFolder, 'LICENSE'),
  }
  return {
    name: 'talvera-static-assets',
    apply: 'build',
    generateBundle() {
      for (const [fileName, path] of Object.entries(files)) {
        this.emitFile({ type: 'asset', fileName, source: readFileSync(path) })
      }
      this.emitFile({ type: 'asset', fileName: 'fonts/talvera-symboles.woff', source: policeSymboles() })
    },
  }
}

// The runtime version lives in package.json alone; the document carries it in its configuration.
function runtimeVersion(): Plugin {
  return {
    name: 'talvera-runtime-version',
    transformIndexHtml: (html) => html.replaceAll('__TALVERA_VERSION__', version),
  }
}

// "/200.html" and "/404.html" are the same document as "/index.html".
function documentCopies(): Plugin {
  let outDir = ''
  return {
    name: 'talvera-document-copies',
    apply: 'build',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir)
    },
    writeBundle() {
      for (const copy of ['200.html', '404.html']) copyFileSync(join(outDir, 'index.html'), join(outDir, copy))
    },
  }
}

export default defineConfig(({ command }) => ({
  base: '/',
  // Every component is written with <script setup>: Vue's options API and its development hooks
  // are left out of the build.
  define: {
    __VUE_OPTIONS_API__: false,
    __VUE_PROD_DEVTOOLS__: false,
    __VUE_PROD_HYDRATION_MISMATCH_DETAILS__: false,
  },
  plugins: [vue(), staticAssets(), runtimeVersion(), documentCopies()],
  // The build takes Pinia's own production build for the browser: its package entry keeps the
  // development tools' file-download helpers, which no bundler can drop (2.4 KB of the script).
  resolve: command === 'build' ? { alias: { pinia: join(here, 'node_modules/pinia/dist/pinia.esm-browser.prod.js') } } : {},
  build: {
    outDir: process.env.TALVERA_PAGE_OUT ?? 'dist',
    emptyOutDir: true,
    assetsDir: '_kesto',
    cssCodeSplit: false,
    modulePreload: { polyfill: false },
    rolldownOptions: {
      output: {
        entryFileNames: '_kesto/[hash].js',
        chunkFileNames: '_kesto/[hash].js',
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith('.css')) ? '_kesto/style.[hash][extname]' : '_kesto/[hash][extname]',
      },
    },
  },
}))
