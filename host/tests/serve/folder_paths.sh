#!/usr/bin/env bash
# talvera-serve answers a script's path written with a trailing "/" with the index document
# under its policy, never with the script labelled as a document.
# Usage: folder_paths.sh <talvera-serve>
set -euo pipefail
source "$(dirname "$0")/serve_env.sh" "$1"

curl -sf -o "$work/index" "${base}index.html"
script=$(grep -o '/_kesto/[^"]*\.js' "$work/index" | head -n 1)
[[ -n $script ]] || fail "the index document names no script"

header() {  # header <headers file> <name>
  sed -n "s/^$2: *//Ip" "$1" | tr -d '\r'
}
for path in "$script" "$script/" "$script/?v=1"; do
  curl -sf -o "$work/body" -D "$work/headers" "${base}${path#/}"
  type=$(header "$work/headers" content-type)
  policy=$(header "$work/headers" content-security-policy)
  if [[ $path == "$script" ]]; then
    [[ $type == text/javascript* ]] || fail "$path: type $type"
  else
    cmp -s "$work/body" "$work/index" || fail "$path: not the index document (type $type)"
    [[ $type == text/html* ]] || fail "$path: type $type"
    [[ -n $policy ]] || fail "$path: a document without Content-Security-Policy"
  fi
done
echo "ok   a script path with a trailing / is the index document under its policy"
