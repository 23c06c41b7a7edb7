import { readFileSync } from 'node:fs'
import { resolve } from 'node:path'
import { beforeAll, describe, expect, it } from 'vitest'

// The script the host injects into every page document, run here against a fake message handler.
const source = readFileSync(resolve(import.meta.dirname, '../../host/src/bridge/bridge_script.js'), 'utf8')

interface InjectedBridge {
  invoke(command: string, args?: unknown): Promise<unknown>
  channel(onMessage: (message: unknown) => void): { id: number; toString(): string }
  __deliver(packet: string): void
}

const posted: unknown[] = []
let bridge: InjectedBridge

// A packet as the host sends it: one JSON text.
function deliver(id: number, index: number, end: boolean, message: unknown = null): void {
  bridge.__deliver(JSON.stringify({ id, index, end, message }))
}

beforeAll(() => {
  const w = window as unknown as { webkit: unknown; __TALVERA__: InjectedBridge }
  // The host replies with the result as JSON text.
  const reply = JSON.stringify({ version: '1.0.3' })
  w.webkit = { messageHandlers: { talvera: { postMessage: async (m: unknown) => (posted.push(m), reply) } } }
  new Function(source)()
  bridge = w.__TALVERA__
})

describe('injected bridge', () => {
  it('sends commands with an argument object and answers with the host reply', async () => {
    await expect(bridge.invoke('plugin:updater|check')).resolves.toEqual({ version: '1.0.3' })
    expect(posted.at(-1)).toEqual({ command: 'plugin:updater|check', args: {} })
  })

  it('refuses arguments nested past 32 levels with the reason, and every call settles', async () => {
    const nested = (depth: number): unknown => {
      let value: unknown = 1
      for (let i = 0; i < depth; i++) value = { v: value }
      return value
    }
    const sent = posted.length
    for (const depth of [33, 1000, 100_000]) {
      await expect(bridge.invoke('plugin:resources|close', nested(depth) as Record<string, unknown>)).rejects.toThrow(
        'plugin:resources|close refused: the arguments are nested deeper than 32 levels',
      )
    }
    const cyclic: Record<string, unknown> = {}
    cyclic.self = cyclic
    await expect(bridge.invoke('plugin:resources|close', cyclic)).rejects.toThrow('nested deeper than 32 levels')
    // Wide but shallow: 1,000 arrays sharing one array of 1,000 values.
    const shared = Array.from({ length: 1000 }, (_, i) => i)
    await expect(bridge.invoke('x', { a: Array.from({ length: 1000 }, () => shared) })).rejects.toThrow(
      'x refused: the arguments hold more than 100000 values',
    )
    expect(posted.length).toBe(sent)
    await expect(bridge.invoke('plugin:resources|close', nested(31) as Record<string, unknown>)).resolves.toEqual({
      version: '1.0.3',
    })
  })

  it('rejects a call whose message the transport cannot carry', async () => {
    const w = window as unknown as { webkit: { messageHandlers: { talvera: { postMessage: unknown } } } }
    const handler = w.webkit.messageHandlers.talvera
    const original = handler.postMessage
    handler.postMessage = () => {
      throw new Error('DataCloneError')
    }
    try {
      await expect(bridge.invoke('plugin:updater|check', { f: 1 })).rejects.toThrow('DataCloneError')
    } finally {
      handler.postMessage = original
    }
  })

  it('rejects a failed call with the host message and its cause', async () => {
    const w = window as unknown as { webkit: { messageHandlers: { talvera: { postMessage: unknown } } } }
    const handler = w.webkit.messageHandlers.talvera
    const original = handler.postMessage
    const cases = [
      {
        reply: new Error(JSON.stringify({ cause: 'host-busy', message: 'too many commands wait' })),
        cause: 'host-busy',
        message: 'too many commands wait',
      },
      {
        reply: JSON.stringify({ cause: 'refused', message: 'command refused: x' }),
        cause: 'refused',
        message: 'command refused: x',
      },
      // Not the host's error text: passed on as it came.
      { reply: new Error('{"message":"no cause"}'), cause: undefined, message: '{"message":"no cause"}' },
      { reply: new Error('UnknownError'), cause: undefined, message: 'UnknownError' },
    ]
    try {
      for (const { reply, cause, message } of cases) {
        handler.postMessage = () => Promise.reject(reply)
        const error = await bridge.invoke('plugin:updater|check').catch((e: unknown) => e)
        const text = typeof error === 'string' ? error : (error as Error).message
        expect(text).toBe(message)
        expect((error as { cause?: unknown }).cause).toBe(cause)
      }
    } finally {
      handler.postMessage = original
    }
  })

  it('cannot be replaced by page code', () => {
    const w = window as unknown as { __TALVERA__: unknown }
    expect(() => {
      w.__TALVERA__ = {}
    }).toThrow()
    expect(Object.isFrozen(w.__TALVERA__)).toBe(true)
  })

  it('delivers channel messages in index order, holding early ones', () => {
    const received: unknown[] = []
    const channel = bridge.channel((m) => received.push(m))
    expect(String(channel)).toBe(`__CHANNEL__:${channel.id}`)
    deliver(channel.id, 2, false, {"n":2})
    deliver(channel.id, 0, false, {"n":0})
    expect(received).toEqual([{ n: 0 }])
    deliver(channel.id, 1, false, {"n":1})
    expect(received).toEqual([{ n: 0 }, { n: 1 }, { n: 2 }])
  })

  it('releases the channel once the end marker is reached, not before', () => {
    const received: unknown[] = []
    const channel = bridge.channel((m) => received.push(m))
    deliver(channel.id, 1, true, null)
    deliver(channel.id, 0, false, "last")
    deliver(channel.id, 2, false, "after end")
    expect(received).toEqual(['last'])
  })

  it('keeps channels apart', () => {
    const a: unknown[] = []
    const b: unknown[] = []
    const first = bridge.channel((m) => a.push(m))
    const second = bridge.channel((m) => b.push(m))
    deliver(second.id, 0, false, "b")
    deliver(first.id, 0, false, "a")
    expect([a, b]).toEqual([['a'], ['b']])
  })
})
