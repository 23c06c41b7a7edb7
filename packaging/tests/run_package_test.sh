#!/usr/bin/env bash
# Builds the Debian package from this build, checks it with lintian, desktop-file-validate and
# appstreamcli, unpacks it into a scratch root and starts the installed executable under Xvfb:
# the window opens and the page paints.
# Usage: run_package_test.sh <build folder> <window_smoke program>
set -euo pipefail
build=$(realpath "$1") smoke=$2
source "$(dirname "$0")/../../host/tests/window/window_env.sh"
work=$window_work
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not build the package"; }
deb=$(ls "$work"/out/*.deb)
echo "ok   package $(basename "$deb"), $(stat -c %s "$deb") bytes"

# lintian: no error. The warnings kept are listed in the README's release section.
lintian --no-tag-display-limit "$deb" > "$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
echo "ok   lintian reports no error"

root=$work/root
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libwebkit2gtk-4.1* ]] || fail "dependencies not computed from the binary: $depends"
echo "ok   dependencies computed from the binary: $depends"
for f in usr/bin/talvera usr/share/applications/fr.solvik.talvera.desktop usr/share/metainfo/fr.solvik.talvera.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/fr.solvik.talvera.png usr/share/icons/hicolor/256x256/apps/fr.solvik.talvera.png \
         usr/share/icons/hicolor/scalable/apps/fr.solvik.talvera.svg usr/share/doc/talvera/plus-jakarta-sans-OFL.txt \
         usr/share/doc/talvera/copyright; do
  [[ -f $root/$f ]] || fail "missing $f"
done
file "$root/usr/bin/talvera" | grep -q 'stripped' && ! file "$root/usr/bin/talvera" | grep -q 'not stripped' \
  || fail "the installed executable is not stripped"
echo "ok   files in place, executable stripped ($(stat -c %s "$root/usr/bin/talvera") bytes)"

desktop-file-validate "$root/usr/share/applications/fr.solvik.talvera.desktop" || fail "desktop entry"
echo "ok   desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/fr.solvik.talvera.metainfo.xml" \
  > "$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
cat "$work/appstream.log"
echo "ok   appstreamcli validate"

window_run 110 "$smoke" "$root/usr/bin/talvera" "$work/talvera.out" \
  || { cat "$work/talvera.out"; fail "the installed executable"; }
echo "ok   the installed executable opens its window and paints the page"
