import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { effectScope } from 'vue'
import { createTimer, useTimer } from './timer'

beforeEach(() => {
  vi.useFakeTimers()
})

afterEach(() => {
  vi.useRealTimers()
})

describe('timer', () => {
  it('runs its action once, after the delay', () => {
    const action = vi.fn()
    const timer = createTimer()
    timer.start(100, action)
    vi.advanceTimersByTime(99)
    expect(action).not.toHaveBeenCalled()
    expect(timer.pending).toBe(true)
    vi.advanceTimersByTime(1)
    expect(action).toHaveBeenCalledTimes(1)
    expect(timer.pending).toBe(false)
    vi.advanceTimersByTime(1000)
    expect(action).toHaveBeenCalledTimes(1)
  })

  it('started again, drops the pending run and counts the delay from then', () => {
    const premiere = vi.fn()
    const seconde = vi.fn()
    const timer = createTimer()
    timer.start(100, premiere)
    vi.advanceTimersByTime(60)
    timer.start(100, seconde)
    vi.advanceTimersByTime(99)
    expect(seconde).not.toHaveBeenCalled()
    vi.advanceTimersByTime(1)
    expect(premiere).not.toHaveBeenCalled()
    expect(seconde).toHaveBeenCalledTimes(1)
  })

  it('cancelled, runs nothing; a cancel with nothing pending does nothing', () => {
    const action = vi.fn()
    const timer = createTimer()
    timer.cancel()
    timer.start(100, action)
    timer.cancel()
    vi.advanceTimersByTime(1000)
    expect(action).not.toHaveBeenCalled()
    expect(timer.pending).toBe(false)
  })

  it('can be started again from its own action', () => {
    const fois: number[] = []
    const timer = createTimer()
    const action = () => {
      fois.push(Date.now())
      if (fois.length < 3) timer.start(50, action)
    }
    timer.start(50, action)
    vi.advanceTimersByTime(1000)
    expect(fois).toHaveLength(3)
  })

  it('made in a scope (a component), is cancelled when the scope ends', () => {
    const action = vi.fn()
    const scope = effectScope()
    const timer = scope.run(() => useTimer())!
    timer.start(100, action)
    scope.stop()
    vi.advanceTimersByTime(1000)
    expect(action).not.toHaveBeenCalled()
  })
})
