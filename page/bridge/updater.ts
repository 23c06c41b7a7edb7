// Page client of the host's update and process services.
import { hostBridge, type HostBridge } from './hostBridge'

export type EvenementTelechargement =
  | { event: 'Started'; data: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' }

// What the host answers to a check when a newer version exists; it holds the update under `rid`.
interface UpdateFound {
  rid: number
  currentVersion: string
  version: string
  date: string | null
  body: string | null
  rawJson: unknown
}

export interface MiseAJour extends UpdateFound {
  downloadAndInstall(onEvent: (event: EvenementTelechargement) => void): Promise<void>
}

function requireBridge(): HostBridge {
  const bridge = hostBridge()
  if (!bridge) throw new Error('the host bridge is not available')
  return bridge
}

export async function check(): Promise<MiseAJour | null> {
  const bridge = requireBridge()
  const found = (await bridge.invoke('plugin:updater|check', {})) as UpdateFound | null
  if (!found) return null
  return {
    ...found,
    async downloadAndInstall(onEvent) {
      const channel = bridge.channel((message) => onEvent(message as EvenementTelechargement))
      await bridge.invoke('plugin:updater|download_and_install', { rid: found.rid, onEvent: channel.toString() })
    },
  }
}

export async function relaunch(): Promise<void> {
  await requireBridge().invoke('plugin:process|restart', {})
}
