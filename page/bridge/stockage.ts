// Whether the page's storage reaches the disk, as the host sees the profile folder: writable and
// with room. The answer is read by the stores (stores/disque.ts); a refusal rejects.
import { hostBridge } from './hostBridge'

export async function verifierStockageHote(): Promise<unknown> {
  const bridge = hostBridge()
  if (!bridge) return { atteint: true }
  return bridge.invoke('plugin:stockage|verifier', {})
}
