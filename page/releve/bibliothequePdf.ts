// What the relevé reader uses of pdf.js: enough to open a document and read its text items. The
// reader (./textePdf) and the library's loader (./pdfjs, reached only by a dynamic import) both
// speak of it, so that neither imports the other's types.
export interface ElementTexte {
  str?: unknown
  transform?: unknown
  width?: unknown
  height?: unknown
}
export interface PagePdf {
  getTextContent(): Promise<{ items: readonly unknown[] }>
}
export interface DocumentPdf {
  numPages: number
  getPage(n: number): Promise<PagePdf>
}
export interface TacheChargement {
  promise: Promise<DocumentPdf>
  destroy(): Promise<void>
}
export interface BibliothequePdf {
  getDocument(params: Record<string, unknown>): TacheChargement
  // Starts the library's worker ahead of the first document, when it keeps one across documents.
  prechauffer?(): void
  // Ends that worker.
  arreter?(): void
}

export type ChargeurPdf = () => Promise<BibliothequePdf>
