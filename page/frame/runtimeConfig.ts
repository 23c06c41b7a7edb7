// The runtime configuration the document carries as a JSON block (version, base URL, assets folder).

export interface RuntimeConfig {
  public: { version: string }
  app: { baseURL: string; buildAssetsDir: string; cdnURL: string }
}

const FALLBACK: RuntimeConfig = {
  public: { version: '' },
  app: { baseURL: '/', buildAssetsDir: '/_kesto/', cdnURL: '' },
}

export function readRuntimeConfig(doc: Document = document): RuntimeConfig {
  const text = doc.getElementById('talvera-runtime')?.textContent ?? ''
  try {
    const parsed = JSON.parse(text) as Partial<RuntimeConfig>
    return { public: { ...FALLBACK.public, ...parsed.public }, app: { ...FALLBACK.app, ...parsed.app } }
  } catch {
    return FALLBACK
  }
}
