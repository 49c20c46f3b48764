# Shell functions for smoke walks: a program driven under Xvfb with xdotool as
# a person drives it, failing with a clear message (and a screenshot) when a
# window does not come, does not go, or the program stops answering.
#
# A walk is a file tools/smoke/NAME.walk.sh that the runner (tools/smoke/run)
# sources after this library, in a shell of its own with `set -euo pipefail`:
#
#   smoke_start_display                 # Xvfb on a free display, a window manager
#   smoke_start ritmex "$SMOKE_BUILD/ritmex/ritmex"
#   smoke_wait_window "Ritmex"          # fails after SMOKE_TIMEOUT seconds
#   smoke_key alt+f                     # keys on the active window
#   smoke_click "Enter date" 120 80     # a click at a point of the window
#   smoke_click_at 52 89                # a click at a point of the screen
#   smoke_click_control "Partneri" "&Spremi"   # a control found by its caption or name
#   smoke_menu "Ritmex" "File" "Print..."       # a menu's item by their captions
#   smoke_pixel 640 500                 # the colour of a point of the screen
#   smoke_drag "Layout" 100 100 300 200 # a drag with the left button in a window
#   smoke_close "Enter date"            # the title bar's close button
#   smoke_click_title "Ritmex"          # a click on the window's title bar
#   smoke_expect_title_buttons "About" close   # the title-bar buttons it asks for
#   smoke_wait_gone "Enter date"
#   smoke_quit ritmex                   # waits for the program to end
#
# Window titles match whole (a regular expression anchored at both ends).
# Points are in pixels from the window's top-left corner inside its frame
# (the menu bar included). Everything started here is ended on exit.
#
# Settings (environment): SMOKE_OUT (logs and screenshots, default
# $SMOKE_BUILD/smoke), SMOKE_BUILD (the build folder), SMOKE_TIMEOUT (seconds a
# wait may take, default 10), SMOKE_DISPLAY (a display number to use instead
# of looking for a free one), SMOKE_DELAY (milliseconds between keys, 40).

SMOKE_ROOT=${SMOKE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
SMOKE_BUILD=${SMOKE_BUILD:-${BUILD_DIR:-$SMOKE_ROOT/build}}
SMOKE_OUT=${SMOKE_OUT:-$SMOKE_BUILD/smoke}
SMOKE_TIMEOUT=${SMOKE_TIMEOUT:-10}
SMOKE_DELAY=${SMOKE_DELAY:-40}
SMOKE_WALK=${SMOKE_WALK:-walk}
SMOKE_PIDS=()
declare -A SMOKE_PROGRAM_PID=()
declare -A SMOKE_MAP=()  # the map of shown controls of each running program

mkdir -p "$SMOKE_OUT"

smoke_log() { echo "[$SMOKE_WALK] $*"; }

# What the screen shows, for failure messages.
smoke_describe_screen() {
  local id name
  echo "  windows on the screen:"
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
    name=$(xdotool getwindowname "$id" 2>/dev/null || true)
    [ -n "$name" ] && echo "    \"$name\""
  done
  id=$(xdotool getactivewindow 2>/dev/null || true)
  [ -n "$id" ] && echo "  active: \"$(xdotool getwindowname "$id" 2>/dev/null || true)\""
  return 0
}

smoke_screenshot() {
  local name=${1:-screen}
  local file="$SMOKE_OUT/$SMOKE_WALK-$name.png"
  import -window root "$file" 2>/dev/null && echo "  screenshot: $file"
  return 0
}

# Ends the walk with a message, a description of the screen and a screenshot.
smoke_fail() {
  echo "[$SMOKE_WALK] FAILED: $*" >&2
  smoke_describe_screen >&2
  smoke_screenshot failure >&2
  local name
  for name in "${!SMOKE_PROGRAM_PID[@]}"; do
    echo "  log of $name: $SMOKE_OUT/$SMOKE_WALK-$name.log" >&2
  done
  exit 1
}

smoke_cleanup() {
  local pid
  for ((i = ${#SMOKE_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${SMOKE_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${SMOKE_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  SMOKE_PIDS=()
}
trap smoke_cleanup EXIT
trap "exit 143" TERM INT

# Starts Xvfb (1280x1024, 24 bits) and a window manager, and points DISPLAY there.
smoke_start_display() {
  local n=${SMOKE_DISPLAY:-} numberFile="$SMOKE_OUT/$SMOKE_WALK-display"
  rm -f "$numberFile"
  if [ -n "$n" ]; then
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$SMOKE_OUT/$SMOKE_WALK-xvfb.log" 2>&1 &
  else
    # The server takes a free display number itself and writes it: two runs
    # starting at one moment never share one.
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$numberFile" 2>"$SMOKE_OUT/$SMOKE_WALK-xvfb.log" &
  fi
  local pid=$!
  SMOKE_PIDS+=($pid)
  local tries=0
  while [ -z "$n" ]; do
    [ -s "$numberFile" ] && n=$(tr -dc 0-9 <"$numberFile")
    [ -n "$n" ] && break
    kill -0 "$pid" 2>/dev/null || smoke_fail "Xvfb did not start (see $SMOKE_OUT/$SMOKE_WALK-xvfb.log)"
    tries=$((tries + 1))
    [ $tries -lt 200 ] || smoke_fail "Xvfb gave no display number (see $SMOKE_OUT/$SMOKE_WALK-xvfb.log)"
    sleep 0.05
  done
  export DISPLAY=":$n"
  tries=0
  until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || smoke_fail "Xvfb did not start on :$n (see $SMOKE_OUT/$SMOKE_WALK-xvfb.log)"
    sleep 0.05
  done
  if command -v openbox >/dev/null; then
    # Windows mapped before the window manager runs are never managed (no
    # frame, never active); on a busy machine its first start can fail to
    # reach the new server, so it is started again until it answers.
    local attempt wm
    : >"$SMOKE_OUT/$SMOKE_WALK-wm.log"
    for attempt in 1 2 3 4 5; do
      openbox --sm-disable >>"$SMOKE_OUT/$SMOKE_WALK-wm.log" 2>&1 &
      wm=$!
      SMOKE_PIDS+=($wm)
      tries=0
      until wmctrl -m >/dev/null 2>&1; do
        tries=$((tries + 1))
        kill -0 "$wm" 2>/dev/null && [ $tries -lt 400 ] || break
        sleep 0.05
      done
      wmctrl -m >/dev/null 2>&1 && break
      kill "$wm" 2>/dev/null || true
      sleep 0.5
    done
    wmctrl -m >/dev/null 2>&1 || smoke_fail "the window manager did not start on :$n (see $SMOKE_OUT/$SMOKE_WALK-wm.log)"
  fi
  export QT_QPA_PLATFORM=xcb
  smoke_log "display :$n"
}

# The keyboard layout of the X server: smoke_layout hr (Croatian), smoke_layout us.
smoke_layout() {
  setxkbmap "$1" || smoke_fail "setxkbmap $1 failed"
}

# smoke_start NAME COMMAND [ARGS...]: starts a program in the background; its
# output goes to $SMOKE_OUT/<walk>-NAME.log.
smoke_start() {
  local name=$1
  shift
  # The program keeps a map of its shown controls there (smoke_click_control).
  SMOKE_MAP[$name]="$SMOKE_OUT/$SMOKE_WALK-$name.map"
  rm -f "${SMOKE_MAP[$name]}" "${SMOKE_MAP[$name]}.ask"
  DESK_WIDGET_MAP="$SMOKE_OUT/$SMOKE_WALK-$name.map" "$@" >"$SMOKE_OUT/$SMOKE_WALK-$name.log" 2>&1 &
  SMOKE_PIDS+=($!)
  SMOKE_PROGRAM_PID[$name]=$!
  smoke_log "started $name (pid $!)"
}

smoke_alive() {
  local name=$1
  kill -0 "${SMOKE_PROGRAM_PID[$name]}" 2>/dev/null
}

# Fails when a started program has ended (a crash shows here).
smoke_check_alive() {
  local name
  for name in "${!SMOKE_PROGRAM_PID[@]}"; do
    if ! smoke_alive "$name"; then
      local rc=0
      wait "${SMOKE_PROGRAM_PID[$name]}" 2>/dev/null || rc=$?
      unset "SMOKE_PROGRAM_PID[$name]"
      smoke_fail "$name ended unexpectedly (exit status $rc); its log: $SMOKE_OUT/$SMOKE_WALK-$name.log"
    fi
  done
}

# The id of a visible window whose title is TITLE (a whole-title regular expression).
smoke_window_id() {
  { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | tail -1
}

smoke_active_title() {
  local id
  id=$(xdotool getactivewindow 2>/dev/null) || return 0
  xdotool getwindowname "$id" 2>/dev/null || true
}

# Waits until a window titled TITLE is shown and active; fails after TIMEOUT seconds.
smoke_wait_window() {
  local title=$1 timeout=${2:-$SMOKE_TIMEOUT}
  local deadline=$((SECONDS + timeout)) id
  while :; do
    id=$(smoke_window_id "$title")
    if [ -n "$id" ]; then
      [[ "$(smoke_active_title)" =~ ^$title$ ]] && return 0
      xdotool windowactivate "$id" 2>/dev/null || true
    fi
    [ $SECONDS -lt $deadline ] || smoke_fail "no active window \"$title\" after ${timeout}s"
    smoke_check_alive
    sleep 0.05
  done
}

# smoke_shown_texts TITLE: the texts of the labels the window titled TITLE
# shows now, on the programs' maps of shown controls.
smoke_shown_texts() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' -v title="^($1)\$" '$1 ~ title && $2 == "QLabel" { print $4 }'
}

# smoke_wait_another TITLE OLD_TEXTS [TIMEOUT]: waits until the window titled
# TITLE is active and shows other texts than OLD_TEXTS (smoke_shown_texts of
# the question just answered): the next question of the same title, which a
# program may ask in the same window, not the answered one still closing.
smoke_wait_another() {
  local title=$1 old=$2 timeout=${3:-$SMOKE_TIMEOUT}
  local deadline=$((SECONDS + timeout))
  while :; do
    if [ -n "$(smoke_window_id "$title")" ] && [[ "$(smoke_active_title)" =~ ^$title$ ]] &&
      [ "$(smoke_shown_texts "$title")" != "$old" ]; then
      return 0
    fi
    [ $SECONDS -lt $deadline ] || smoke_fail "no other question in \"$title\" after ${timeout}s"
    smoke_check_alive
    sleep 0.05
  done
}

# Waits until no window titled TITLE is shown; fails (a hang) after TIMEOUT seconds.
smoke_wait_gone() {
  local title=$1 timeout=${2:-$SMOKE_TIMEOUT}
  local deadline=$((SECONDS + timeout))
  while [ -n "$(smoke_window_id "$title")" ]; do
    [ $SECONDS -lt $deadline ] || smoke_fail "the window \"$title\" is still open after ${timeout}s: the program does not answer"
    smoke_check_alive
    sleep 0.05
  done
}

# Keys pressed on the active window, xdotool's names: Return Escape Tab alt+f ctrl+p F1.
smoke_key() {
  smoke_check_alive
  xdotool key --clearmodifiers --delay "$SMOKE_DELAY" "$@"
}

# Text typed into the focused control, as the keyboard layout gives it.
smoke_type() {
  smoke_check_alive
  xdotool type --clearmodifiers --delay "$SMOKE_DELAY" "$1"
}

# smoke_click TITLE X Y [BUTTON]: a click at (X, Y) of the window titled TITLE.
smoke_click() {
  local title=$1 x=$2 y=$3 button=${4:-1} id
  smoke_check_alive
  id=$(smoke_window_id "$title")
  [ -n "$id" ] || smoke_fail "no window \"$title\" to click in"
  xdotool mousemove --window "$id" "$x" "$y" sleep 0.05 click "$button"
  sleep 0.1
}

# What the maps of the walk's running programs hold now.
smoke_maps() {
  local map
  for map in "${SMOKE_MAP[@]}"; do cat "$map" 2>/dev/null || true; done
}

# Asks every running program of the walk for a map of what it shows now and
# waits (up to TIMEOUT seconds) until each has written it.
smoke_fresh_maps() {
  local map deadline=$((SECONDS + SMOKE_TIMEOUT)) waiting
  for map in "${SMOKE_MAP[@]}"; do [ -e "$map" ] && : >"$map.ask"; done
  while :; do
    waiting=
    for map in "${SMOKE_MAP[@]}"; do [ -e "$map.ask" ] && waiting=1; done
    [ -z "$waiting" ] && return 0
    [ $SECONDS -lt $deadline ] || { for map in "${SMOKE_MAP[@]}"; do rm -f "$map.ask"; done; return 0; }
    sleep 0.05
  done
}

# smoke_find_control TITLE CONTROL [KIND]: finds the control CONTROL shown in
# the window titled TITLE (a whole-title regular expression: a top-level
# window, a window inside the main window, or "menu" for an open popup menu) on
# the programs' maps of shown controls, and sets SMOKE_PLACE to
# its "X Y WIDTH HEIGHT KIND" on the screen. CONTROL is the control's name, its
# caption, or its caption without the access-key ampersands; KIND narrows it
# (button, tab, menu, item or a widget class); of two alike, the one in the
# inner window in front counts. Waits up to TIMEOUT seconds for it to be shown,
# then fails the walk.
smoke_find_control() {
  local title=$1 control=$2 kind=${3:-} deadline=$((SECONDS + SMOKE_TIMEOUT)) before=
  SMOKE_PLACE=
  while :; do
    smoke_fresh_maps
    SMOKE_PLACE=$(smoke_maps | awk -F'\t' -v title="^($title)\$" -v c="$control" -v k="$kind" '
      function bare(s) { gsub(/&&/, "\001", s); gsub(/&/, "", s); gsub(/\001/, "\\&", s); gsub(/^ +| +$/, "", s); return s }
      ($1 ~ title || $9 ~ title) && (k == "" || $2 == k || (k == "button" && $2 ~ /Button$/)) &&
        ($3 == c || $4 == c || bare($4) == c) && $7 > 0 && $8 > 0 {
          # Of two alike, the one in the inner window in front.
          if ($10 == "*") { print $5, $6, $7, $8, $2; found = 1; exit }
          if (first == "") first = $5 " " $6 " " $7 " " $8 " " $2 }
      END { if (!found && first != "") print first }')
    # Shown in the same place on two maps in turn: a window still being laid
    # out moves its controls.
    [ -n "$SMOKE_PLACE" ] && [ "$SMOKE_PLACE" = "$before" ] && return 0
    before=$SMOKE_PLACE
    [ $SECONDS -lt $deadline ] || smoke_fail "no control \"$control\" shown in \"$title\" after ${SMOKE_TIMEOUT}s"
    smoke_check_alive
    sleep 0.1
  done
}

# smoke_click_control TITLE CONTROL [KIND] [BUTTON]: a click in the middle of a
# control found as smoke_find_control finds it.
smoke_click_control() {
  local x y w h kind
  smoke_find_control "$1" "$2" "${3:-}"
  read -r x y w h kind <<<"$SMOKE_PLACE"
  smoke_check_alive
  # A check box or radio button answers a click on its box or text only.
  case $kind in QCheckBox | QRadioButton) x=$((x + 8 - w / 2)) ;; esac
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.05 click "${4:-1}"
  sleep 0.2
}

# smoke_control_at X Y: the item of an open popup menu under a point of the
# screen, else the smallest shown control there, as "title<TAB>kind<TAB>name<TAB>caption" from the maps.
smoke_control_at() {
  smoke_maps | awk -F'\t' -v x="$1" -v y="$2" '
    x >= $5 && y >= $6 && x < $5 + $7 && y < $6 + $8 {
      # An open popup menu lies over the windows.
      if ($1 == "menu") { if (menu == "") menu = $1 "\t" $2 "\t" $3 "\t" $4 }
      else if (best == "" || $7 * $8 < area) { area = $7 * $8; best = $1 "\t" $2 "\t" $3 "\t" $4 } }
    END { print (menu != "" ? menu : best) }'
}

# smoke_menu TITLE MENU ITEM: MENU opened on the menu bar of the window titled
# TITLE and its item ITEM chosen, both found by their captions.
smoke_menu() {
  smoke_click_control "$1" "$2" menu
  smoke_click_control menu "$3" item
}

# smoke_click_title TITLE: a click on the title bar the window manager draws
# above the window titled TITLE.
smoke_click_title() {
  local title=$1 id X Y WIDTH HEIGHT SCREEN WINDOW
  smoke_check_alive
  id=$(smoke_window_id "$title")
  [ -n "$id" ] || smoke_fail "no window \"$title\" to click on"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + WIDTH / 3)) $((Y - 8)) sleep 0.05 click 1
  sleep 0.3
}

# smoke_title_buttons TITLE: the title-bar buttons the window titled TITLE
# asks the window manager for (its Motif hints), as words: "close",
# "minimize close", "minimize maximize close"; nothing without a title bar.
smoke_title_buttons() {
  local id hints flags functions decorations words=""
  id=$(smoke_window_id "$1")
  [ -n "$id" ] || smoke_fail "no window \"$1\" to read the hints of"
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ' ')
  [ -n "$hints" ] || { echo "minimize maximize close"; return 0; }  # no hints: everything
  IFS=, read -r flags functions decorations _ <<<"$hints"
  # Decorations without a title: no title bar, so no buttons.
  if (( (flags & 2) && !(decorations & 1) && !(decorations & 0x08) )); then echo ""; return 0; fi
  # Without the functions flag every function is allowed; with MWM_FUNC_ALL
  # the bits name what is taken away.
  if (( (flags & 1) == 0 )); then functions=0x3f; elif (( functions & 1 )); then functions=$(( ~functions & 0x3e )); fi
  (( functions & 0x08 )) && words+="minimize "
  (( functions & 0x10 )) && words+="maximize "
  (( functions & 0x20 )) && words+="close"
  echo "${words% }"
}

# smoke_expect_title_buttons TITLE "WORDS": fails unless the window asks for
# exactly those title-bar buttons (smoke_title_buttons).
smoke_expect_title_buttons() {
  local asked
  asked=$(smoke_title_buttons "$1")
  [ "$asked" = "$2" ] || smoke_fail "\"$1\" asks the window manager for the title-bar buttons \"$asked\", not \"$2\""
}

smoke_window_count() {
  { xdotool search --onlyvisible --name '.' 2>/dev/null || true; } | wc -l
}

# smoke_modal_holds OWNER MODAL -- ACTION...: with the modal window MODAL up
# over OWNER, a click on OWNER's title bar hands the keyboard back to MODAL,
# and the action (OWNER's menu keys, a click on OWNER) then opens nothing:
#   smoke_modal_holds "Ritmex" "About" -- smoke_key alt+h a
smoke_modal_holds() {
  local owner=$1 modal=$2 before deadline
  shift 3
  before=$(smoke_window_count)
  smoke_click_title "$owner"
  deadline=$((SECONDS + 3))
  until [[ "$(smoke_active_title)" =~ ^$modal$ ]]; do
    [ $SECONDS -lt $deadline ] || smoke_fail "a click on the title bar of \"$owner\" left \"$modal\" without the keyboard"
    sleep 0.05
  done
  "$@"
  sleep 0.5
  [ "$(smoke_window_count)" -eq "$before" ] || smoke_fail "$* reached \"$owner\" behind \"$modal\" and opened a window"
  [[ "$(smoke_active_title)" =~ ^$modal$ ]] || smoke_fail "\"$modal\" lost the keyboard after $*"
}

# smoke_drag TITLE X1 Y1 X2 Y2: the left button pressed at (X1, Y1) of the
# window titled TITLE, the mouse moved to (X2, Y2) in a few steps with the
# button held, and released there.
smoke_drag() {
  local title=$1 x1=$2 y1=$3 x2=$4 y2=$5 id i
  smoke_check_alive
  id=$(smoke_window_id "$title")
  [ -n "$id" ] || smoke_fail "no window \"$title\" to drag in"
  xdotool mousemove --window "$id" "$x1" "$y1" sleep 0.1 mousedown 1
  for i in 1 2 3 4 5; do
    xdotool mousemove --window "$id" $((x1 + (x2 - x1) * i / 5)) $((y1 + (y2 - y1) * i / 5)) sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.2
}

# smoke_region_sum TITLE X Y WIDTH HEIGHT: a checksum of what a part of the
# window shows (to tell whether it changed).
smoke_region_sum() {
  local title=$1 id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(smoke_window_id "$title")
  [ -n "$id" ] || smoke_fail "no window \"$title\" to look at"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  import -window root -crop "${4}x${5}+$((X + $2))+$((Y + $3))" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# smoke_settled CMD...: what CMD prints once three looks 0.2 s apart agree
# (about ten seconds at most): a window's answer to input comes late on a
# loaded machine, and a look taken too soon would catch it half-drawn.
smoke_settled() {
  local last now same=0 i
  last=$("$@")
  for i in $(seq 50); do
    sleep 0.2
    now=$("$@")
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ $same -ge 2 ] && break
    else
      same=0
      last=$now
    fi
  done
  echo "$last"
}

# smoke_changed OLD CMD...: waits (about ten seconds at most) until CMD prints
# something other than OLD, then until that settles, and prints it.
smoke_changed() {
  local old=$1 i
  shift
  for i in $(seq 50); do
    [ "$("$@")" != "$old" ] && break
    sleep 0.2
  done
  smoke_settled "$@"
}

# smoke_shows WANT CMD...: true once CMD prints WANT (about ten seconds at most).
smoke_shows() {
  local want=$1 i
  shift
  for i in $(seq 50); do
    [ "$("$@")" = "$want" ] && return 0
    sleep 0.2
  done
  return 1
}

# smoke_file_changed FILE COPY: waits (about ten seconds at most) until FILE
# differs from COPY; false if it never does.
smoke_file_changed() {
  local i
  for i in $(seq 50); do
    [ -s "$1" ] && ! cmp -s "$1" "$2" && return 0
    sleep 0.2
  done
  return 1
}

# smoke_window_pixel TITLE X Y: the colour of a point of the window, as #RRGGBB.
smoke_window_pixel() {
  local title=$1 id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(smoke_window_id "$title")
  [ -n "$id" ] || smoke_fail "no window \"$title\" to look at"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  smoke_pixel $((X + $2)) $((Y + $3))
}

# smoke_click_at X Y: a click at a point of the screen (for a window that fills it).
smoke_click_at() {
  smoke_check_alive
  xdotool mousemove "$1" "$2" sleep 0.05 click 1
  sleep 0.3
}

# smoke_pixel X Y: the colour of a point of the screen, as #RRGGBB.
smoke_pixel() {
  import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-F]*'
}

# The title bar's close button of the window titled TITLE (through the window manager).
smoke_close() {
  local title=$1 id
  smoke_check_alive
  id=$(smoke_window_id "$title")
  [ -n "$id" ] || smoke_fail "no window \"$title\" to close"
  wmctrl -i -c "$id" || smoke_fail "the window manager could not close \"$title\""
}

# Runs "$@" (an action that opens the window TITLE), waits for it, then closes
# it with the keys CLOSE_KEYS and waits until it has gone:
#   smoke_dialog "Enter date" Escape -- smoke_key alt+b d
smoke_dialog() {
  local title=$1 keys=$2
  shift 3
  "$@"
  smoke_wait_window "$title"
  smoke_key $keys
  smoke_wait_gone "$title"
}

# Waits for a started program to end by itself (after its Exit command).
smoke_quit() {
  local name=$1 timeout=${2:-$SMOKE_TIMEOUT}
  local pid=${SMOKE_PROGRAM_PID[$name]}
  local deadline=$((SECONDS + timeout))
  while kill -0 "$pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || smoke_fail "$name did not end ${timeout}s after being told to quit"
    sleep 0.05
  done
  local rc=0
  wait "$pid" 2>/dev/null || rc=$?
  unset "SMOKE_PROGRAM_PID[$name]"
  rm -f "${SMOKE_MAP[$name]}" "${SMOKE_MAP[$name]}.ask"
  unset "SMOKE_MAP[$name]"
  [ $rc -eq 0 ] || smoke_fail "$name ended with exit status $rc"
  smoke_log "$name ended"
}
