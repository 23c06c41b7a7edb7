#!/usr/bin/env bash
# Update check answers in the real window, from a loopback HTTPS server:
# - an update whose download fails, checked twice in one document and again after a reload:
#   every answer reaches the page and the program ends normally;
# - sixty answers in one document while the engine collects garbage (a reply value that outlived
#   its script context ended the program here);
# - a manifest nested far deeper than any real one: the page gets an error, the program lives;
# - a manifest that is not valid UTF-8: the page gets an error (valid text) and logs it.
# Usage: run_update_replies.sh <probe program> <folder with certs/> <port> <server scripts> <probe scripts>
set -euo pipefail
program=$1 dir=$(realpath "$2") port=$3 server_scripts=$4 scripts=$5
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work
nginx_pid=""
window_on_exit '[[ -z $nginx_pid ]] || { kill "$nginx_pid" 2>/dev/null; wait "$nginx_pid" 2>/dev/null; }'
fail() { echo "FAIL: $*"; echo "--- program output"; tail -n 40 "$work/out" 2>/dev/null || true; exit 1; }

mkdir -p "$dir/certs" "$work/root" "$work/nginx"
bash "$server_scripts/make-certificates.sh" "$dir/certs"
sed -e "s|@PREFIX@|$work/nginx|g" -e "s|@HTTPS_PORT@|$port|g" -e "s|@HTTP_PORT@|$((port + 1))|g" \
  -e "s|@CERTS@|$dir/certs|g" -e "s|@ROOT@|$work/root|g" "$server_scripts/nginx.conf.in" > "$work/nginx.conf"
/usr/sbin/nginx -p "$work/nginx" -c "$work/nginx.conf" -e "$work/nginx/error.log" &
nginx_pid=$!
: > "$work/root/probe"
for _ in $(seq 50); do
  curl -sf --cacert "$dir/certs/ca.pem" "https://127.0.0.1:$port/probe" >/dev/null && break
  sleep 0.1
done

# The fields of a release whose installer is missing from the server (the download gets a 404).
release="\"version\":\"9.9.9\",\"pub_date\":\"2026-12-01T10:00:00Z\",\"url\":\"https://127.0.0.1:$port/missing.exe\",\"signature\":\"c2ln\""

run() {  # run <probe script> <result file>: the program's status must be 0
  local status=0
  # Each run starts from an empty profile.
  rm -rf "$XDG_DATA_HOME/fr.solvik.talvera"
  TALVERA_TEST_PROBE_SCRIPT=$scripts/$1 TALVERA_TEST_PROBE_OUT=$2 \
    window_run 90 "$program" > "$work/out" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "the program ended with status $status"
  [[ -f $2 ]] || fail "the probe wrote no result"
}
expect() {  # expect <result file> <exact JSON>
  [[ $(cat "$1") == "$2" ]] || fail "expected $2, got $(cat "$1")"
}

printf '{%s}' "$release" > "$work/root/latest.json"
run check_twice_then_reload.js "$work/replies"
expect "$work/replies" '["9.9.9","Download request failed with status: 404","9.9.9","9.9.9"]'
echo "ok   update answers twice in one document and again after a reload; the program ends normally"

run check_many.js "$work/many"
expect "$work/many" '60'
echo "ok   sixty update answers in one document, the engine collecting between them"

python3 -c 'import sys; d = 30000; sys.stdout.write("{%s,\"x\":%s%s}" % (sys.argv[1], "[" * d, "]" * d))' \
  "$release" > "$work/root/latest.json"
run check_once.js "$work/deep"
expect "$work/deep" '"erreur: the updater response nests deeper than 64 levels"'
echo "ok   a manifest nested 30000 levels deep is an error for the page, not the end of the program"

printf '{"version":"9.9.9","notes":"caf\xe9",%s}' "$release" > "$work/root/latest.json"
run check_once.js "$work/utf8"
grep -q '^"erreur: .*ill-formed UTF-8' "$work/utf8" || fail "expected the reader's error, got $(cat "$work/utf8")"
grep -q $'caf\xef\xbf\xbd' "$work/utf8" || fail "expected U+FFFD for the bad byte, got $(cat "$work/utf8")"
grep -q '\[maj\]' "$work/out" || fail "the page logged no update failure"
echo "ok   a manifest that is not valid UTF-8 reaches the page as an error in valid text"
