// pdf.js and its worker. This module is only reached through a dynamic import, so the library
// makes chunks of its own that the page loads the first time a PDF is read; the worker file is one
// of the page's compiled-in assets, started from the page's own origin (worker-src 'self').
// pdf.js from version 6 compiles nothing at run time (no eval, no Function): it runs under the
// page's policy as it is. One worker serves every PDF of the page's life (starting it costs more
// than reading a relevé); a reading stopped for taking too long ends it, and the next starts anew.

import { getDocument, GlobalWorkerOptions, PDFWorker } from 'pdfjs-dist'
import urlWorker from 'pdfjs-dist/build/pdf.worker.min.mjs?url'
import type { BibliothequePdf } from './bibliothequePdf'

let worker: PDFWorker | null = null

export function bibliothequePdf(): BibliothequePdf {
  GlobalWorkerOptions.workerSrc = urlWorker
  return {
    getDocument(params) {
      worker ??= new PDFWorker()
      return getDocument({ ...params, worker }) as unknown as ReturnType<BibliothequePdf['getDocument']>
    },
    prechauffer() {
      worker ??= new PDFWorker()
    },
    arreter() {
      worker?.destroy()
      worker = null
    },
  }
}
