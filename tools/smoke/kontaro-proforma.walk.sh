# Kontaro's pro-forma window walked as a clerk with a Croatian keyboard:
# "Fakturiranje" > "Predračuni" opens the window; "&Unos" by its key proposes
# a head, whose save by "&Spremi"'s key is refused without a customer
# ("Obavijest", answered with Return); closing with Ctrl+F4 is refused while
# the head is open; "&Odustani" leaves it. "U&ključi u prikaz" by its key and
# Down filters the list (the wait window comes and goes, no box); "Prijenos u
# &Rn" by its key on an empty list opens nothing; "I&zlaz" closes the window.
# The exit question answered. The main window fills the 1280 x 1024 screen:
# the points are fixed places.

kontaro_bin="$SMOKE_BUILD/kontaro/kontaro"
prepare_bin="$SMOKE_BUILD/kontaro/kontaro-prepare"
[ -x "$kontaro_bin" ] || smoke_fail "Kontaro is not built ($kontaro_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-proforma-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT
"$prepare_bin" "$work" >"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 || smoke_fail "kontaro-prepare failed"

main="Kontaro - knjigovodstvo"
at() { smoke_click_at "$1" "$2"; }
area_colour() { smoke_pixel 640 500; }

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)
opened() { sleep 1; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1 did not open"; }
emptied() { sleep 0.7; [ "$(area_colour)" = "$empty" ] || smoke_fail "$1"; }
still_open() { sleep 0.7; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1"; }

# "Fakturiranje u veleprodaji" > "Predračuni", the fourth item.
at 52 241
sleep 0.5
at 60 27
at 73 113
opened "the pro-forma window"
smoke_screenshot list
smoke_key alt+u
sleep 0.8
smoke_key alt+s
smoke_wait_window "Obavijest" 5     # no customer
smoke_screenshot refused
smoke_key Return
smoke_wait_gone "Obavijest"
smoke_key ctrl+F4
still_open "the pro-forma window closed with a head open"
smoke_key alt+o
sleep 0.5

# The status filter by its key, and the transfer on an empty list.
smoke_key alt+k
smoke_key Down
sleep 1
[ -z "$(smoke_window_id "Obavijest")" ] || smoke_fail "the filter asked something"
smoke_key alt+r
sleep 1
[ -z "$(smoke_window_id "Prijenos predračuna u račun")" ] || smoke_fail "a transfer of no pro-forma opened its dialog"
smoke_screenshot filtered
smoke_key alt+z
emptied "the pro-forma window is still open after Alt+Z"
smoke_wait_window "$main" 5

at 1243 51
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
