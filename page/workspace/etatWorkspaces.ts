import { ref, type Ref } from 'vue'
import { SaveTimers } from './saveTimers'
import type { Workspace } from './workspaceTypes'

// What the parts of the workspace manager share: the open workspaces, the active one, the
// counter that numbers new ones, their save timers, and whether writes are suspended.
export interface EtatWorkspaces {
  readonly workspaces: Ref<Workspace[]>
  readonly activeWsId: Ref<string | null>
  readonly counter: Ref<number>
  readonly saveTimers: SaveTimers
  // Set before a restore writes the stores and reloads the page: from then on nothing of the open
  // workspaces is written, so neither the old list nor an old dossier lands over the restored ones.
  suspendu: boolean
  getWs(id: string | null | undefined): Workspace | null
}

export function etatWorkspaces(): EtatWorkspaces {
  const workspaces = ref<Workspace[]>([])
  return {
    workspaces,
    activeWsId: ref<string | null>(null),
    counter: ref(0),
    saveTimers: new SaveTimers(),
    suspendu: false,
    getWs: (id) => workspaces.value.find((w) => w.id === id) ?? null,
  }
}
