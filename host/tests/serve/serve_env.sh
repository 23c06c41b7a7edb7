# Set-up of every talvera-serve test; sourced, never run, with the server's path as $1.
# Starts the server on a free loopback port and sets, for the sourcing script:
#   serve   the server's path
#   work    a scratch folder, removed at exit (the server is stopped then too)
#   base    the server's address, ending in "/"
# Functions:
#   fail <message>   prints "FAIL: <message>" and ends the script with status 1
serve=$1
work=$(mktemp -d)
pid=""
cleanup() {
  [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
  [[ -z $pid ]] || wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$serve" --port 0 > "$work/out" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q '^talvera-serve: http' "$work/out" && break
  sleep 0.05
done
base=$(sed -n 's/^talvera-serve: //p' "$work/out")
[[ -n $base ]] || fail "talvera-serve printed no address: $(cat "$work/out")"
