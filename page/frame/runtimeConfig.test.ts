import { describe, expect, it } from 'vitest'
import { readRuntimeConfig } from './runtimeConfig'

function documentWith(json: string | null): Document {
  const doc = document.implementation.createHTMLDocument('t')
  if (json !== null) {
    const script = doc.createElement('script')
    script.type = 'application/json'
    script.id = 'talvera-runtime'
    script.textContent = json
    doc.body.append(script)
  }
  return doc
}

describe('readRuntimeConfig', () => {
  it('reads the version the document carries', () => {
    expect(readRuntimeConfig(documentWith('{"public":{"version":"1.0.2"}}')).public.version).toBe('1.0.2')
  })

  it.each([null, '', '{not json'])('falls back without failing on %j', (json) => {
    const config = readRuntimeConfig(documentWith(json))
    expect(config.public.version).toBe('')
    expect(config.app.buildAssetsDir).toBe('/_kesto/')
  })
})
