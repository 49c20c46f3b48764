# Scanning in Pagora worked by a person, on SANE's test backend alone (a
# private SANE configuration in the walk's folder): File > Select TWAIN
# Source... chooses the second device in the chooser, File > Acquire Image...
# opens the Scan dialog, which holds the frame's keys while it is up, Escape
# closes it with nothing placed, Scan places
# the backend's picture on the page, Ctrl+Z takes it off again, and the
# program is left without saving.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
ls /usr/lib/*/libsane.so.1 >/dev/null 2>&1 ||
  { smoke_log "the SANE library is not installed (Debian package libsane1): walk skipped"; exit 0; }
ls /usr/lib/*/sane/libsane-test.so.1 >/dev/null 2>&1 ||
  { smoke_log "SANE's test backend is not installed (Debian package libsane1): walk skipped"; exit 0; }
pagora_workdir scan

mkdir -p "$work/sane"
echo test >"$work/sane/dll.conf"
export SANE_CONFIG_DIR="$work/sane"

smoke_start_display
pagora_start
pagora_new
smoke_wait_window "$frame"
# The scanner's device list is read on a thread of its own once the program
# starts: until it is in, both entries are greyed and the menu stays open.
for i in $(seq 100); do
  smoke_key alt+f c                         # Select TWAIN Source...
  for j in $(seq 10); do [ -n "$(smoke_window_id "Select Source")" ] && break 2; sleep 0.1; done
  smoke_key Escape Escape
done
smoke_wait_window "Select Source"
smoke_expect_title_buttons "Select Source" "close"
smoke_screenshot scan-chooser
smoke_key Down Return                       # the second device
smoke_wait_gone "Select Source"
smoke_wait_window "$frame"

smoke_key alt+v 1                           # 100 %
page() { smoke_region_sum "$frame" 200 150 600 450; }
blank=$(smoke_settled page)
smoke_screenshot scan-blank

smoke_key alt+f q                           # Acquire Image...
smoke_wait_window "Scan"
smoke_expect_title_buttons "Scan" "close"
# Modal to the person: the frame's menu keys reach nothing behind it.
smoke_modal_holds "$frame" "Scan" -- smoke_key alt+f c
smoke_screenshot scan-dialog-escape
smoke_key Escape
smoke_wait_gone "Scan"
smoke_wait_window "$frame"
smoke_screenshot scan-escaped
[ "$(smoke_settled page)" = "$blank" ] || smoke_fail "closing the Scan dialog changed the page"

smoke_key alt+f q
smoke_wait_window "Scan"
smoke_screenshot scan-dialog
smoke_key Return                            # Scan
smoke_wait_gone "Scan"
smoke_wait_window "$frame"
scanned=$(smoke_changed "$blank" page)
smoke_screenshot scan-placed
[ "$scanned" != "$blank" ] || smoke_fail "the scanned picture does not show on the page"

smoke_key ctrl+z                            # Undo Graphic
smoke_shows "$blank" page || { smoke_screenshot scan-undone; smoke_fail "Undo left the scanned picture on the page"; }
smoke_screenshot scan-undone

smoke_key alt+f x
sleep 1
smoke_alive pagora && smoke_key n           # the question whether to save: No
smoke_quit pagora 20
