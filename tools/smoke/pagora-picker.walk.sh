# The way from the start to a document. The splash while the program starts;
# the project picker it then opens: Escape shows it again, Custom goes to
# Document Setup for a custom layout, whose Cancel comes back to the picker;
# a brochure from a QuickStart layout (the dialog opens on Letter landscape),
# a newsletter from one with and without its sample text (the page shows
# less dark text without it), a report from scratch through Document Setup;
# New shows the picker again, its Open runs the Open dialog, whose Cancel
# comes back; Exit ends the program. Every dialog is looked at.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir picker
smoke_start_display
smoke_layout hr

picker="Start a Project"
quickstart="Customize a QuickStart Layout"

# picker_again OLD_ID: the picker shown anew (another window than OLD_ID) and active.
picker_again() {
  local old=$1 deadline=$((SECONDS + SMOKE_TIMEOUT)) id
  while :; do
    id=$(smoke_window_id "$picker")
    [ -n "$id" ] && [ "$id" != "$old" ] && break
    [ $SECONDS -lt $deadline ] || smoke_fail "the picker did not come back"
    smoke_check_alive
    sleep 0.05
  done
  smoke_wait_window "$picker"
}

# The frame's dark pixels: text, rules and the menu's letters.
frame_dark() {
  import -window "$(smoke_window_id "$frame")" txt:- 2>/dev/null | grep -cE '#[0-5][0-9A-F][0-5][0-9A-F][0-5][0-9A-F]' || true
}

"$SMOKE_BUILD/pagora/pagora-prepare" "$work" || smoke_fail "pagora-prepare failed"
ls "$work/QuickStart/Newsletters/"*.QSL >/dev/null 2>&1 || smoke_fail "no QuickStart layouts in the program folder"
cd "$work"
DESK_USER_REGISTRY="$work/user.reg" smoke_start pagora "$pagora_bin"
# The splash: a window of the program the size of its picture, before the picker.
splash_shown() {
  local w
  for w in $(xdotool search --onlyvisible --pid "${SMOKE_PROGRAM_PID[pagora]}" 2>/dev/null); do
    xdotool getwindowgeometry "$w" 2>/dev/null | grep -qE 'Geometry: 4[0-9][0-9]x2[0-9][0-9]$' && return 0
  done
  return 1
}
seen=
for i in $(seq 400); do
  splash_shown && { seen=1; break; }
  [ -n "$(smoke_window_id "$picker")" ] && break
  smoke_check_alive
  sleep 0.05
done
[ -n "$seen" ] || smoke_fail "no splash before the picker"
# Drawn: its middle shows the picture, not the empty screen's black.
for i in $(seq 100); do
  [ "$(smoke_pixel 640 512)" != "#000000" ] && break
  [ -n "$(smoke_window_id "$picker")" ] && break
  sleep 0.05
done
smoke_screenshot picker-splash
smoke_wait_window "$picker" 30
smoke_screenshot picker-picker

# Escape: the picker again.
first=$(smoke_window_id "$picker")
smoke_key Escape
picker_again "$first"

# Custom: Document Setup for a custom layout; Cancel comes back to the picker.
before=$(smoke_window_id "$picker")
smoke_key Tab Tab Tab Return
smoke_wait_window "Document Setup.*" 20
smoke_screenshot picker-custom-setup
setup=$(smoke_active_title)
smoke_key Escape
smoke_wait_gone "$setup"
picker_again "$before"

# A brochure from a QuickStart layout: the chooser, then the layouts on Letter landscape.
smoke_key Tab Return
smoke_wait_window "Brochures"
smoke_screenshot picker-chooser
smoke_key Return
smoke_wait_window "$quickstart" 30
smoke_screenshot picker-quickstart-brochures
smoke_key Return
smoke_wait_gone "$quickstart"
smoke_wait_window "$frame" 30
smoke_screenshot picker-brochure

# A newsletter from a QuickStart layout with its sample text, then without.
smoke_key ctrl+n
smoke_wait_window "$picker"
smoke_key Return
smoke_wait_window "Newsletters"
smoke_key Return
smoke_wait_window "$quickstart" 30
smoke_screenshot picker-quickstart-newsletters
smoke_key Return
smoke_wait_gone "$quickstart"
smoke_wait_window "$frame" 30
with_text=$(smoke_settled frame_dark)
smoke_screenshot picker-newsletter-with-text
smoke_key ctrl+n
smoke_wait_window "$picker"
smoke_key Return
smoke_wait_window "Newsletters"
smoke_key Return
smoke_wait_window "$quickstart" 30
smoke_key alt+t                     # Sample Text off
sleep 0.3
smoke_key Return
smoke_wait_gone "$quickstart"
smoke_wait_window "$frame" 30
without_text=$(smoke_settled frame_dark)
smoke_screenshot picker-newsletter-without-text
[ "$without_text" -lt "$with_text" ] ||
  smoke_fail "the newsletter without sample text shows as much text ($without_text dark pixels, $with_text with it)"

# A report from scratch: the chooser's second button, then Document Setup's OK.
smoke_key ctrl+n
smoke_wait_window "$picker"
smoke_key Tab Tab Return
smoke_wait_window "Reports"
smoke_key Tab Return
smoke_wait_window "Document Setup.*" 20
smoke_screenshot picker-report-setup
setup=$(smoke_active_title)
smoke_key Return
smoke_wait_gone "$setup"
smoke_wait_window "$frame" 30
smoke_screenshot picker-report

# New, then Open: the Open dialog; its Cancel comes back to the picker.
smoke_key ctrl+n
smoke_wait_window "$picker"
before=$(smoke_window_id "$picker")
smoke_key Tab Tab Tab Tab Tab Tab Tab Return
smoke_wait_window "Open"
smoke_screenshot picker-open
smoke_key Escape
smoke_wait_gone "Open"
picker_again "$before"

# Exit: the program ends without a document.
smoke_key Tab Tab Tab Tab Tab Tab Tab Tab Return
smoke_quit pagora 20
