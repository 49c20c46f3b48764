# Kontaro's price lists walked as a clerk with a Croatian keyboard:
# "Fakturiranje" > "Šifrarnici" > "Popis cjenika" with a list typed in
# Croatian letters and saved with "&Spremi"'s key, the same name in capitals
# refused ("Naziv već postoji") and dropped, the window closed with Ctrl+F4;
# the exit question answered.
# The main window fills the 1280 x 1024 screen: the points are fixed places.

kontaro_bin="$SMOKE_BUILD/kontaro/kontaro"
prepare_bin="$SMOKE_BUILD/kontaro/kontaro-prepare"
[ -x "$kontaro_bin" ] || smoke_fail "Kontaro is not built ($kontaro_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-prices-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT
"$prepare_bin" "$work" >"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 || smoke_fail "kontaro-prepare failed"

main="Kontaro - knjigovodstvo"
at() { smoke_click_at "$1" "$2"; }
area_colour() { smoke_pixel 640 500; }
invoicing() { at 52 241; }
refused() { smoke_wait_window "$1"; smoke_key Return; smoke_wait_gone "$1"; }

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
invoicing
sleep 0.5
empty=$(area_colour)
opened() { sleep 1; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1 did not open"; }
emptied() { sleep 0.7; [ "$(area_colour)" = "$empty" ] || smoke_fail "$1"; }

# The price lists: "Unos" by its key, the name has the keyboard.
at 226 27
at 250 95
opened "the price lists"
smoke_key alt+u
smoke_type 'Veleprodaja Đakovo'
smoke_key alt+s
sleep 0.8
smoke_key alt+u
smoke_type 'VELEPRODAJA ĐAKOVO'
smoke_key alt+s
refused "Obavijest"          # the same name in other letters
smoke_key alt+o
sleep 0.3
smoke_key ctrl+F4
emptied "the price lists are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The exit button and the exit question's "Kraj".
at 1243 51
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
