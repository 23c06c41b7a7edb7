#!/usr/bin/env bash
# Installs what the build, the window and the tests need: Debian packages (only the missing ones)
# and the page's npm packages. Safe to run again; does nothing when all is present.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config ccache
  libwebkit2gtk-4.1-dev libgtk-3-dev libbrotli-dev libsodium-dev libcurl4-openssl-dev
  nlohmann-json3-dev libzip-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  # page
  nodejs npm
  # tests: headless display, browser, update server and signing tool, PDF text extraction
  xvfb xauth chromium nginx-light openssl minisign brotli poppler-utils
  # window benchmarks: real keys and the display's damage reports
  libxtst-dev libxdamage-dev
  # package (make package) and its checks
  dpkg-dev fakeroot file librsvg2-bin lintian desktop-file-utils appstream
  # fuzzing (make fuzz)
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# node and npm may come from outside Debian on a developer machine; keep them when they work.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi

if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
stamp=page/node_modules/.install-stamp
if [[ ! -f $stamp || page/package-lock.json -nt $stamp ]]; then
  (cd page && npm ci --no-audit --no-fund)
  touch "$stamp"
fi
