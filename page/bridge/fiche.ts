// The printed sheet's file name, given to the host before the page prints: the window's print
// dialog proposes it. Once the host has answered, the name is set; outside the host, or when the
// host refuses it, printing goes on with the dialog's own name.
import { hostBridge } from './hostBridge'

export async function nommerFiche(nom: string): Promise<void> {
  const bridge = hostBridge()
  if (!bridge) return
  await bridge.invoke('plugin:fiche|nommer', { nom }).catch(() => undefined)
}
