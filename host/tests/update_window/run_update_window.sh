#!/usr/bin/env bash
# The whole update in the real window: the page finds version 9.9.9 on a loopback HTTPS server,
# downloads it, the host verifies its signature, hands the installer to the "open" command and
# ends with status 0.
# Usage: run_update_window.sh <program> <folder with test.key, certs/> <port> <server scripts>
set -euo pipefail
program=$1 dir=$(realpath "$2") port=$3 server_scripts=$4
source "$(dirname "$0")/../window/window_env.sh"
work=$window_work
nginx_pid=""
window_on_exit '[[ -z $nginx_pid ]] || { kill "$nginx_pid" 2>/dev/null; wait "$nginx_pid" 2>/dev/null; }'
fail() { echo "FAIL: $*"; echo "--- program output"; cat "$work/out" 2>/dev/null || true; exit 1; }

mkdir -p "$dir/certs" "$work/root" "$work/nginx"
bash "$server_scripts/make-certificates.sh" "$dir/certs"

# A Debian package, as the Linux release is: an ar archive whose first member is "debian-binary".
{ printf '!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n'; head -c 300000 /dev/urandom; } \
  > "$work/root/talvera.deb"
# Signed as the publisher signs: the release's version, and the product, target and extension.
minisign -S -s "$dir/test.key" -m "$work/root/talvera.deb" -x "$work/talvera.deb.minisig" \
  -t "timestamp:$(date +%s)	file:Talvera-linux-$(uname -m).deb	version:9.9.9" >/dev/null
signature=$(base64 -w0 "$work/talvera.deb.minisig")
printf '{"version":"v9.9.9","notes":"test","pub_date":"2026-12-01T10:00:00Z","url":"https://127.0.0.1:%s/talvera.deb","signature":"%s"}\n' \
  "$port" "$signature" > "$work/root/latest.json"

sed -e "s|@PREFIX@|$work/nginx|g" -e "s|@HTTPS_PORT@|$port|g" -e "s|@HTTP_PORT@|$((port + 1))|g" \
  -e "s|@CERTS@|$dir/certs|g" -e "s|@ROOT@|$work/root|g" "$server_scripts/nginx.conf.in" > "$work/nginx.conf"
/usr/sbin/nginx -p "$work/nginx" -c "$work/nginx.conf" -e "$work/nginx/error.log" &
nginx_pid=$!
for _ in $(seq 50); do
  curl -sf --cacert "$dir/certs/ca.pem" "https://127.0.0.1:$port/latest.json" >/dev/null && break
  sleep 0.1
done

status=0
TALVERA_TEST_OPEN_RECORD=$work/opened window_run 90 "$program" > "$work/out" 2>&1 || status=$?

[[ $status -eq 0 ]] || fail "the program ended with status $status"
[[ -f $work/opened ]] || fail "the installer was never opened"
installer=$(head -n 1 "$work/opened")
[[ $(wc -l < "$work/opened") -eq 1 ]] || fail "the open command got more than the file: $(cat "$work/opened")"
folder=$(dirname "$installer")
window_on_exit 'rm -rf "$folder"'
[[ $(basename "$installer") == "Talvera-9.9.9-installer.deb" ]] || fail "installer file named $installer"
[[ $(basename "$folder") == Talvera-9.9.9-updater-* ]] || fail "installer folder named $folder"
[[ $(stat -c %a "$folder") == 700 ]] || fail "installer folder is not private"
cmp -s "$installer" "$work/root/talvera.deb" || fail "the installer started is not the file that was signed"
if grep -q '\[maj\]' "$work/out"; then fail "the page logged an update failure"; fi
if grep -q 'not delivered' "$work/out"; then fail "download progress did not reach the page"; fi
echo "ok   update 9.9.9 found, downloaded, verified, handed to the open command; exit status 0"
