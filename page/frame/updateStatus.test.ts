import { afterEach, describe, expect, it, vi } from 'vitest'
import { pourcentage, useUpdateStatus } from './updateStatus'
import { statutEntete, TEXTE_LOCAL, TEXTE_STOCKAGE_PLEIN, TEXTE_STOCKAGE_PRESQUE_PLEIN } from './headerStatus'
import type { HostBridge } from '../bridge/hostBridge'

type Message = Record<string, unknown>

// A host bridge whose update service offers `version` and replays `events` on the channel.
function fakeBridge(options: { version?: string | null; events?: Message[]; checkFails?: boolean }) {
  const commands: string[] = []
  const bridge: HostBridge = {
    async invoke(command, args) {
      commands.push(command)
      if (command === 'plugin:updater|check') {
        if (options.checkFails) throw 'error sending request'
        return options.version ? { rid: 1, currentVersion: '1.0.2', version: options.version, date: null, body: null, rawJson: {} } : null
      }
      if (command === 'plugin:updater|download_and_install') {
        const id = Number(String(args?.onEvent).split(':')[1])
        for (const event of options.events ?? []) canaux.get(id)?.(event)
        return null
      }
      return null
    },
    channel(onMessage) {
      const id = canaux.size + 1
      canaux.set(id, onMessage)
      return { id, toString: () => `__CHANNEL__:${id}` }
    },
  }
  const canaux = new Map<number, (message: unknown) => void>()
  return { bridge, commands }
}

describe('pourcentage', () => {
  it.each([
    [0, 10_000, 0],
    [3_000, 10_000, 30],
    [6_000, 10_000, 60],
    [10_000, 10_000, 100],
    [12_000, 10_000, 100],
    [1, 200, 1], // 0.5 % rounds half up
    [5_000, 0, 0],
  ])('%i of %i bytes is %i %%', (octets, total, attendu) => {
    expect(pourcentage(octets, total)).toBe(attendu)
  })
})

describe('statutEntete', () => {
  it.each([
    ['inactif', TEXTE_LOCAL, false],
    ['controle', TEXTE_LOCAL, false],
    ['aucune', TEXTE_LOCAL, false],
    ['echec', TEXTE_LOCAL, false],
    ['telechargement', 'Téléchargement de la version 1.1.0… 30 %', true],
    ['installation', "Installation de la version 1.1.0, l'application va redémarrer…", true],
  ] as const)('state %s', (etat, texte, maj) => {
    expect(statutEntete(etat, '1.1.0', 30)).toEqual({ texte, maj })
  })

  it.each([
    ['inactif', TEXTE_STOCKAGE_PLEIN, true],
    ['echec', TEXTE_STOCKAGE_PLEIN, true],
    ['telechargement', 'Téléchargement de la version 1.1.0… 30 %', false],
  ] as const)('state %s with the storage full', (etat, texte, alerte) => {
    const statut = statutEntete(etat, '1.1.0', 30, { plein: true })
    expect(statut.texte).toBe(texte)
    expect(statut.alerte === true).toBe(alerte)
  })

  it.each([
    [false, false, TEXTE_LOCAL, false],
    [false, true, TEXTE_STOCKAGE_PRESQUE_PLEIN, true],
    [true, false, TEXTE_STOCKAGE_PLEIN, true],
    [true, true, TEXTE_STOCKAGE_PLEIN, true],
  ])('storage full %s, nearly full %s: the archive offered when either', (plein, presque, texte, archiver) => {
    const statut = statutEntete('inactif', null, 0, { plein, presquePlein: presque })
    expect(statut.texte).toBe(texte)
    expect(statut.archiver === true).toBe(archiver)
  })
})

describe('verifierEtInstaller', () => {
  afterEach(() => {
    delete window.__TALVERA__
    vi.restoreAllMocks()
  })

  it('does nothing outside the host', async () => {
    const store = useUpdateStatus()
    await store.verifierEtInstaller()
    expect(store.etat).toBe('inactif')
  })

  it('finds no update', async () => {
    const { bridge, commands } = fakeBridge({ version: null })
    window.__TALVERA__ = bridge
    const store = useUpdateStatus()
    await store.verifierEtInstaller()
    expect(store.etat).toBe('aucune')
    expect(commands).toEqual(['plugin:updater|check'])
  })

  it('follows the download progress, then installs and relaunches', async () => {
    const seen: number[] = []
    const events = [
      { event: 'Started', data: { contentLength: 10_000 } },
      { event: 'Progress', data: { chunkLength: 3_000 } },
      { event: 'Progress', data: { chunkLength: 3_000 } },
      { event: 'Progress', data: { chunkLength: 4_000 } },
      { event: 'Finished' },
    ]
    const { bridge, commands } = fakeBridge({ version: '1.1.0', events })
    window.__TALVERA__ = bridge
    const store = useUpdateStatus()
    store.$subscribe(() => seen.push(store.progression), { flush: 'sync' })
    await store.verifierEtInstaller()
    expect(store.versionDisponible).toBe('1.1.0')
    expect(store.etat).toBe('installation')
    expect(seen).toContain(30)
    expect(seen).toContain(60)
    expect(store.progression).toBe(100)
    expect(commands).toEqual(['plugin:updater|check', 'plugin:updater|download_and_install', 'plugin:process|restart'])
  })

  it('shows 0 % when the length is unknown', async () => {
    const events = [{ event: 'Started', data: { contentLength: null } }, { event: 'Progress', data: { chunkLength: 500 } }]
    window.__TALVERA__ = fakeBridge({ version: '1.1.0', events }).bridge
    const store = useUpdateStatus()
    await store.verifierEtInstaller()
    expect(store.progression).toBe(0)
  })

  it('logs one warning and ends in failure when the check fails', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    window.__TALVERA__ = fakeBridge({ checkFails: true }).bridge
    const store = useUpdateStatus()
    await store.verifierEtInstaller()
    expect(store.etat).toBe('echec')
    expect(warn).toHaveBeenCalledTimes(1)
    expect(warn.mock.calls[0][0]).toBe('[maj] contrôle de mise à jour abandonné :')
  })
})
