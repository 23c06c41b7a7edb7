#!/usr/bin/env bash
# talvera-serve answers a Range request with the whole body and 200, never a part under 200.
# Usage: range_request.sh <talvera-serve>
set -euo pipefail
source "$(dirname "$0")/serve_env.sh" "$1"

for path in index.html no-such-page; do
  curl -sf -o "$work/whole" "$base$path"
  for range in 0-9 5- -3 0-0,2-4 999999-; do
    status=$(curl -s -o "$work/part" -D "$work/headers" -w '%{http_code}' -r "$range" "$base$path")
    [[ $status == 200 ]] || fail "$path with Range $range: status $status"
    cmp -s "$work/whole" "$work/part" || fail "$path with Range $range: not the whole body"
    if grep -qi '^content-range:' "$work/headers"; then fail "$path with Range $range: a Content-Range header"; fi
  done
done
echo "ok   Range requests get the whole body with 200"
