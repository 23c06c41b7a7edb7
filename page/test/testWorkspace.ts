import { vi } from 'vitest'
import { reactive } from 'vue'
import type { DOMWrapper, VueWrapper } from '@vue/test-utils'
import { useWorkspacesStore } from '../workspace/workspaces'
import type { Workspace } from '../workspace/workspaceTypes'
import type { WorkspaceData } from '../workspace/workspaceTypes'

// A workspace record for component tests, with the manager's markDirty
// replaced by a spy (an active Pinia is needed first).
export function testWorkspace(data: WorkspaceData = {}, champs: Partial<Workspace> = {}): Workspace {
  const store = useWorkspacesStore()
  store.markDirty = vi.fn() as never
  return reactive<Workspace>({
    id: 'ws_1',
    label: 'Nouveau',
    ref: '',
    dateEffet: null,
    motoMode: false,
    modeAN: false,
    saveState: 'local',
    data,
    lastActivated: 0,
    ...champs,
  })
}

// The row of a validation column with that label.
export function ligne(w: VueWrapper | DOMWrapper<Element>, label: string): DOMWrapper<Element> {
  const trouvee = w.findAll('.wsValField').find((l) => l.find('.wsValLabel').text() === label)
  if (!trouvee) throw new Error(`no row ${label}`)
  return trouvee
}
