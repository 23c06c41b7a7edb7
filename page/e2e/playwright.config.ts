import { defineConfig } from '@playwright/test'
import { resolve } from 'node:path'

// Browser tests in Debian's Chromium against talvera-serve, which answers with the same
// resolution, content types and security policy as the window.
const port = Number(process.env.TALVERA_E2E_PORT ?? 8791)
const serve = process.env.TALVERA_SERVE ?? resolve(import.meta.dirname, '../../build/host/talvera-serve')

export default defineConfig({
  testDir: '.',
  testMatch: '*.e2e.ts',
  fullyParallel: false,
  workers: 1,
  retries: 0,
  timeout: 30_000,
  reporter: [['list']],
  outputDir: '/tmp/talvera-e2e-results',
  use: {
    baseURL: `http://127.0.0.1:${port}`,
    browserName: 'chromium',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: [
        '--headless',
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    },
  },
  webServer: {
    command: `${serve} --port ${port}`,
    url: `http://127.0.0.1:${port}/`,
    reuseExistingServer: false,
    timeout: 10_000,
  },
})
