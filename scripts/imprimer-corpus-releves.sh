#!/bin/sh
# Prints each HTML relevé of the reader's corpus to a PDF beside it with Debian's Chromium, so that
# every document has a real text layer. Run after changing a corpus document; the PDFs are kept in
# the repository so the unit tests need no browser.
#   scripts/imprimer-corpus-releves.sh [document.html ...]
set -eu
corpus="$(cd "$(dirname "$0")/../page/domain/releve/corpus" && pwd)"
chromium="${CHROMIUM:-/usr/bin/chromium}"
profil="$(mktemp -d)"
trap 'rm -rf "$profil"' EXIT
# Chromium refuses to start as root with its sandbox on.
sandbox=""
if [ "$(id -u)" = 0 ]; then sandbox="--no-sandbox"; fi
[ "$#" -gt 0 ] || set -- "$corpus"/*.html
for document in "$@"; do
  html="$(cd "$(dirname "$document")" && pwd)/$(basename "$document")"
  pdf="${html%.html}.pdf"
  "$chromium" --headless $sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profil" --no-pdf-header-footer --print-to-pdf="$pdf" "file://$html" 2>/dev/null
  echo "$pdf"
done
