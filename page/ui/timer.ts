import { getCurrentScope, onScopeDispose } from 'vue'

// A one-shot timer that can be started again: `start` replaces a run still pending, `cancel`
// drops it, `pending` tells whether a run is pending.
//   createTimer()   a timer of its own, for code outside components
//   useTimer()      in a component (or a store, a composable): also cancelled when it ends, so
//                   that no action runs on what was unmounted
export interface Timer {
  start(delay: number, action: () => void): void
  cancel(): void
  readonly pending: boolean
}

export function createTimer(): Timer {
  let handle: ReturnType<typeof setTimeout> | null = null
  const timer: Timer = {
    start(delay, action) {
      timer.cancel()
      handle = setTimeout(() => {
        handle = null
        action()
      }, delay)
    },
    cancel() {
      if (handle !== null) clearTimeout(handle)
      handle = null
    },
    get pending() {
      return handle !== null
    },
  }
  return timer
}

export function useTimer(): Timer {
  const timer = createTimer()
  if (getCurrentScope()) onScopeDispose(timer.cancel)
  return timer
}
