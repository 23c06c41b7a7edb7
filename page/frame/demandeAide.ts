// Whether a key asks for the keyboard help: F1 anywhere, or "?" outside a text field, and neither
// with Ctrl, Cmd or Alt. Kept apart from the help's table, which loads when the help opens.

export function dansUnChamp(cible: EventTarget | null): boolean {
  if (!(cible instanceof HTMLElement)) return false
  return cible.isContentEditable || cible instanceof HTMLTextAreaElement || cible instanceof HTMLSelectElement ||
    (cible instanceof HTMLInputElement && !['button', 'checkbox', 'radio'].includes(cible.type))
}

export function demandeAide(e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'target'>): boolean {
  if (e.ctrlKey || e.metaKey || e.altKey) return false
  return e.key === 'F1' || (e.key === '?' && !dansUnChamp(e.target))
}
