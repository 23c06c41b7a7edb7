// The host injects its command bridge as a global object before any page script runs; in an
// ordinary browser it is absent and every host feature is skipped.

export interface HostChannel {
  readonly id: number
  toString(): string
}

// Why the host failed a call: the `cause` of the Error the call rejects with.
export type HostErrorCause =
  | 'failed'
  | 'bad-argument'
  | 'refused'
  | 'host-busy'
  | 'host-closing'
  | 'insecure-address'
  | 'too-large'
  | 'cancelled'
  | 'signed-release'

export interface HostBridge {
  // Rejects with an Error whose message is the host's and whose cause is a HostErrorCause, or
  // with the transport's own error when the call could not be sent.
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
