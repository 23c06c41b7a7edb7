import { defineStore } from 'pinia'
import { ref } from 'vue'
import { useWorkspacesStore } from './workspaces'

// Decides whether closing or clearing a workspace needs the broker's
// confirmation; the pending request is shown by WsActionModal.

export type WsActionType = 'close' | 'clear'

export interface WsAction {
  type: WsActionType
  wsId: string
}

export const useCloseRequestsStore = defineStore('atc-ws-action', () => {
  const action = ref<WsAction | null>(null)

  function requestClose(id: string): void {
    const store = useWorkspacesStore()
    const ws = store.getWs(id)
    if (!ws) return
    const saisie = store.hasAnyInput(ws)
    if (!saisie && store.workspaces.length === 1) return
    if (!saisie || ['saved', 'empty', 'loading'].includes(ws.saveState)) {
      store.doClose(id)
      return
    }
    // "dirty" and "error" ask to save first; a new case ("local") asks before
    // its content, kept only on this device, is discarded.
    action.value = { type: 'close', wsId: id }
  }

  function requestClear(id: string): void {
    const store = useWorkspacesStore()
    const ws = store.getWs(id)
    if (!ws || !store.hasAnyInput(ws)) return
    action.value = { type: 'clear', wsId: id }
  }

  function dismiss(): void {
    action.value = null
  }

  return { action, requestClose, requestClear, dismiss }
})
