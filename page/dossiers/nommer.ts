// References named in a sentence: all of them up to `max`, else the first ones and how many more.
export const REFERENCES_NOMMEES = 6

export function nommerReferences(refs: readonly string[], max = REFERENCES_NOMMEES): string {
  if (refs.length <= max) return refs.join(', ')
  const autres = refs.length - max
  return `${refs.slice(0, max).join(', ')} et ${autres} autre${autres > 1 ? 's' : ''}`
}
