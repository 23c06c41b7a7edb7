import { defineConfig } from 'vitest/config'
import vue from '@vitejs/plugin-vue'

// Unit tests of the page: rules, stores and components, in a simulated DOM; each test starts
// with a fresh Pinia and an empty local storage (test/setup.ts).
export default defineConfig({
  plugins: [vue()],
  test: {
    environment: 'happy-dom',
    include: ['**/*.test.ts'],
    setupFiles: ['test/setup.ts'],
    exclude: ['node_modules/**', 'e2e/**'],
  },
})
