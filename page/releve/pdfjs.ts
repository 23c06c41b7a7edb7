// pdf.js and its worker. This module is only reached through a dynamic import, so the library
// makes chunks of its own that the page loads the first time a PDF is read; the worker file is one
// of the page's compiled-in assets, started from the page's own origin (worker-src 'self').
// pdf.js from version 6 compiles nothing at run time (no eval, no Function): it runs under the
// page's policy as it is.

import * as pdfjs from 'pdfjs-dist'
import urlWorker from 'pdfjs-dist/build/pdf.worker.min.mjs?url'
import type { BibliothequePdf } from './textePdf'

export function bibliothequePdf(): BibliothequePdf {
  pdfjs.GlobalWorkerOptions.workerSrc = urlWorker
  return pdfjs as unknown as BibliothequePdf
}
