#!/usr/bin/env bash
# Without a display the window cannot be created: the program must say so and exit non-zero.
set -u
talvera=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
output=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" "$talvera" 2>&1)
status=$?
echo "$output"
[[ $status -ne 0 ]] || { echo "FAIL: exit status 0"; exit 1; }
[[ $output == "erreur au lancement de Talvera"* ]] || { echo "FAIL: no start error text"; exit 1; }
