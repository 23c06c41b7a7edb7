# Environment of every test that opens the program's real window; sourced, never run.
# Sets up, for the sourcing script:
#   window_work     a scratch folder, removed at exit
#   window_output   where the program under test writes its output, in the scratch folder
#   HOME            an isolated home in it, with its XDG folders and a documents folder the desktop
#                   names (the save and open dialogs start there)
#   DISPLAY         a private Xvfb server, stopped at exit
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
#   window_live_probe                   exports TALVERA_PROBE_DIR, a new folder in the scratch
#                                       folder, through which a test program drives the test
#                                       build's live probe
#   window_test [--tail <lines>] <seconds> <command...>
#                                       runs a test program on the display with a time limit and
#                                       returns its status; when it fails, shows $window_output
#                                       (only its last lines with --tail)
#   window_probe <seconds> <program> <result file> <page script...>
#                                       runs the probe program with the page scripts joined into
#                                       one, its result in <result file> and its output in
#                                       $window_output; ends the script when the program fails
#   window_expect <result file> <text>  ends the script unless the result is exactly <text>

window_work=$(mktemp -d)
window_output=$window_work/talvera.out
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

window_live_probe() {
  export TALVERA_PROBE_DIR=$window_work/probe
  mkdir -p "$TALVERA_PROBE_DIR"
}

window_test() {
  local lines="" status=0
  if [[ $1 == --tail ]]; then
    lines=$2
    shift 2
  fi
  window_run "$@" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "--- program output"
    if [[ -n $lines ]]; then tail -n "$lines" "$window_output" || true; else cat "$window_output" || true; fi
  fi
  return "$status"
}

window_probe() {
  local seconds=$1 program=$2 result=$3 status=0
  shift 3
  cat "$@" > "$window_work/script.js"
  TALVERA_TEST_PROBE_SCRIPT=$window_work/script.js TALVERA_TEST_PROBE_OUT=$result \
    window_run "$seconds" "$program" > "$window_output" 2>&1 || status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL: the program ended with status $status"
    cat "$window_output" || true
    exit 1
  fi
}

window_expect() {
  local got="no result"
  [[ -f $1 ]] && got=$(cat "$1")
  [[ $got == "$2" ]] && return 0
  echo "FAIL: expected $2"
  echo "      got      $got"
  cat "$window_output" || true
  exit 1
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
