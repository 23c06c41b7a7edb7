# Environment of every test that opens the program's real window; sourced, never run.
# Sets up, for the sourcing script:
#   window_work   a scratch folder, removed at exit
#   HOME          an isolated home in it, with its XDG folders and a documents folder the desktop
#                 names (the save and open dialogs start there)
#   DISPLAY       a private Xvfb server, stopped at exit
# and the rendering and dialog variables a window needs under Xvfb.
# Read before sourcing:
#   TALVERA_TEST_SCREEN       the screen of the display (default 1920x1080x24)
#   TALVERA_TEST_RENDERING    how WebKit draws: "program" (the default) sets nothing, so the
#                             program chooses as it does for a broker (without compositing when
#                             there is no GPU, as under Xvfb); "composited" keeps WebKit's
#                             compositing on, as on a desktop with a GPU; "painted" turns it off
#                             through WebKit's own variable
# Functions:
#   window_run <seconds> <command...>   runs a command on the display with a time limit
#   window_on_exit <command...>         adds a cleanup step, run before the display stops

window_work=$(mktemp -d)
window_exit_steps=()
window_xvfb_pid=""

window_on_exit() { window_exit_steps+=("$*"); }

window_cleanup() {
  local step
  for ((step = ${#window_exit_steps[@]} - 1; step >= 0; step--)); do
    eval "${window_exit_steps[step]}" || true
  done
  if [[ -n $window_xvfb_pid ]]; then
    kill "$window_xvfb_pid" 2>/dev/null || true
    wait "$window_xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$window_work"
}
trap window_cleanup EXIT

window_run() {
  local seconds=$1
  shift
  timeout "$seconds" "$@"
}

# An isolated home: nothing of the user's or of another test is read or written.
export HOME=$window_work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_STATE_HOME=$HOME/.local/state
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$XDG_CONFIG_HOME/user-dirs.dirs"

# Rendering. WebKit reads any value but "0" as "compositing off"; the program leaves the choice to
# WebKit once the variable is set.
case ${TALVERA_TEST_RENDERING:-program} in
  program) unset WEBKIT_DISABLE_COMPOSITING_MODE ;;
  painted) export WEBKIT_DISABLE_COMPOSITING_MODE=1 ;;
  composited) export WEBKIT_DISABLE_COMPOSITING_MODE=0 ;;
  *)
    echo "FAIL: TALVERA_TEST_RENDERING must be painted, program or composited"
    exit 1
    ;;
esac
# Dialogs: no accessibility bus, no desktop settings service, and GTK's own dialogs rather than
# a desktop portal.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
unset GTK_USE_PORTAL

# The display: a private Xvfb server, which writes its display number once it accepts clients.
window_start_display() {
  local ready=$window_work/xvfb-display
  Xvfb -displayfd 3 -screen 0 "${TALVERA_TEST_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$ready" 2>"$window_work/xvfb.log" &
  window_xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    if [[ $(wc -l < "$ready") -ge 1 ]]; then
      export DISPLAY=:$(tr -dc 0-9 < "$ready")
      return 0
    fi
    kill -0 "$window_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: Xvfb did not start"
  cat "$window_work/xvfb.log"
  exit 1
}
window_start_display
