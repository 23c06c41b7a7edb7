// The host injects its command bridge as a global object before any page script runs; in an
// ordinary browser it is absent and every host feature is skipped.

export interface HostChannel {
  readonly id: number
  toString(): string
}

export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>
  channel(onMessage: (message: unknown) => void): HostChannel
}

declare global {
  interface Window {
    __TALVERA__?: HostBridge
  }
}

export function hostBridge(): HostBridge | null {
  return typeof window !== 'undefined' && window.__TALVERA__ ? window.__TALVERA__ : null
}

export function insideHost(): boolean {
  return hostBridge() !== null
}
