import { computed, nextTick, onBeforeUnmount, onMounted, ref, watch, type WatchSource } from 'vue'

// The sliding highlight behind the active tab of a bar: measures the element
// marked "active" (or "is-active") inside the bar and styles a pill or an
// underline to its box.

export interface BoiteIndicateur {
  left: number
  top: number
  width: number
  height: number
  ok: boolean
}

export function useTabIndicator(valeurSuivie: WatchSource<unknown>) {
  const barRef = ref<HTMLElement | null>(null)
  const boite = ref<BoiteIndicateur>({ left: 0, top: 0, width: 0, height: 0, ok: false })
  let observateur: ResizeObserver | null = null

  function mesurer(): void {
    const actif = barRef.value?.querySelector<HTMLElement>('.active, .is-active')
    if (!actif) {
      boite.value = { ...boite.value, ok: false }
      return
    }
    boite.value = {
      left: actif.offsetLeft,
      top: actif.offsetTop,
      width: actif.offsetWidth,
      height: actif.offsetHeight,
      ok: true,
    }
  }

  function update(): Promise<void> {
    return nextTick(mesurer)
  }

  const pillStyle = computed(() =>
    boite.value.ok
      ? {
          opacity: 1,
          width: `${boite.value.width}px`,
          height: `${boite.value.height}px`,
          transform: `translate(${boite.value.left}px, ${boite.value.top}px)`,
        }
      : { opacity: 0 },
  )

  const underlineStyle = computed(() =>
    boite.value.ok
      ? { opacity: 1, width: `${boite.value.width}px`, transform: `translateX(${boite.value.left}px)` }
      : { opacity: 0 },
  )

  watch(barRef, (bar) => {
    observateur?.disconnect()
    observateur = null
    if (bar && typeof ResizeObserver !== 'undefined') {
      observateur = new ResizeObserver(() => mesurer())
      observateur.observe(bar)
    }
    void update()
  })

  watch(valeurSuivie, () => void update())

  onMounted(() => {
    mesurer()
    window.addEventListener('resize', mesurer)
  })

  onBeforeUnmount(() => {
    observateur?.disconnect()
    window.removeEventListener('resize', mesurer)
  })

  return { barRef, pillStyle, underlineStyle, update }
}
