// Test helper: small PDF files written by hand, for what no corpus document shows (many pages,
// pages without text, a password, damage).

export interface OptionsPdf {
  // The text of each page, one line per entry; an empty list draws a rectangle and no text.
  pages: string[][]
  // An encryption dictionary whose password nobody knows.
  chiffre?: boolean
}

export function pdfMinimal({ pages, chiffre = false }: OptionsPdf): Uint8Array {
  const objets: string[] = []
  const ajouter = (texte: string) => objets.push(texte) // object number = index + 1
  ajouter('<< /Type /Catalog /Pages 2 0 R >>')
  ajouter('') // the page tree, once the pages are known
  ajouter('<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>')
  const kids: number[] = []
  for (const lignes of pages) {
    const flux = lignes.length === 0 ? '0 0 0 RG 72 72 200 300 re S' : `BT /F1 11 Tf 14 TL 72 760 Td ${lignes.map((l) => `(${l.replace(/[\\()]/g, '\\$&')}) '`).join(' ')} ET`
    ajouter(`<< /Length ${flux.length} >>\nstream\n${flux}\nendstream`)
    ajouter(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents ${objets.length} 0 R >>`)
    kids.push(objets.length)
  }
  objets[1] = `<< /Type /Pages /Kids [${kids.map((k) => `${k} 0 R`).join(' ')}] /Count ${kids.length} >>`
  if (chiffre) ajouter(`<< /Filter /Standard /V 1 /R 2 /O <${'ab'.repeat(32)}> /U <${'cd'.repeat(32)}> /P -4 >>`)
  let corps = '%PDF-1.4\n'
  const positions: number[] = []
  objets.forEach((o, i) => {
    positions.push(corps.length)
    corps += `${i + 1} 0 obj\n${o}\nendobj\n`
  })
  const xref = corps.length
  corps += `xref\n0 ${objets.length + 1}\n0000000000 65535 f \n${positions.map((p) => `${String(p).padStart(10, '0')} 00000 n \n`).join('')}`
  const chiffrement = chiffre ? ` /Encrypt ${objets.length} 0 R /ID [<${'01'.repeat(16)}> <${'01'.repeat(16)}>]` : ''
  corps += `trailer\n<< /Size ${objets.length + 1} /Root 1 0 R${chiffrement} >>\nstartxref\n${xref}\n%%EOF\n`
  return new TextEncoder().encode(corps)
}
