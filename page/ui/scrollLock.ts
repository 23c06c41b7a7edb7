import { onBeforeUnmount, watch, type Ref } from 'vue'

// Page scroll lock shared by every modal and floating panel. Locks nest: the
// page is fixed in place at the first lock and restored at the last unlock.

interface SavedStyles {
  position: string
  top: string
  left: string
  right: string
  width: string
  overflow: string
}

let count = 0
let savedScroll = 0
let savedStyles: SavedStyles | null = null

function currentScroll(): number {
  return window.scrollY || document.documentElement.scrollTop || 0
}

export function lockScroll(): void {
  if (count === 0) {
    const body = document.body.style
    const root = document.documentElement.style
    savedScroll = currentScroll()
    savedStyles = {
      position: body.position,
      top: body.top,
      left: body.left,
      right: body.right,
      width: body.width,
      overflow: root.overflow,
    }
    body.position = 'fixed'
    body.top = `-${savedScroll}px`
    body.left = '0'
    body.right = '0'
    body.width = '100%'
    root.overflow = 'hidden'
  }
  count += 1
}

export function unlockScroll(): void {
  if (count === 0) return
  count -= 1
  if (count > 0 || !savedStyles) return
  const body = document.body.style
  body.position = savedStyles.position
  body.top = savedStyles.top
  body.left = savedStyles.left
  body.right = savedStyles.right
  body.width = savedStyles.width
  document.documentElement.style.overflow = savedStyles.overflow
  savedStyles = null
  window.scrollTo(0, savedScroll)
}

// Locks while the flag is true; releases its lock when the owner is removed.
export function useScrollLockFlag(flag: Ref<boolean>): void {
  let locked = false
  const apply = (on: boolean) => {
    if (on && !locked) {
      lockScroll()
      locked = true
    } else if (!on && locked) {
      unlockScroll()
      locked = false
    }
  }
  watch(flag, apply, { immediate: true })
  onBeforeUnmount(() => apply(false))
}
