// A contract reference in its one normal form: trimmed and upper-cased (Unicode), as the
// broker may type it in any case with stray spaces. Dossiers are stored under it, a tab holds
// it, and product prefixes are matched against it. Anything but a text has no reference.
export function normaliserReference(reference: unknown): string {
  return typeof reference === 'string' ? reference.trim().toUpperCase() : ''
}
