# Steps the Kontaro walks share, sourced by them after lib.sh: the program and
# its preparer, a fresh data tree, the login, and the work area of the main
# window by which a walk sees a window inside it open or go.

kontaro_bin="$SMOKE_BUILD/kontaro/kontaro"
prepare_bin="$SMOKE_BUILD/kontaro/kontaro-prepare"
[ -x "$kontaro_bin" ] || smoke_fail "Kontaro is not built ($kontaro_bin)"
main="Kontaro - knjigovodstvo"

# kontaro_prepare NAME: a fresh data tree in $work (removed when the walk ends),
# written by kontaro-prepare.
kontaro_prepare() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-$1-XXXXXX")
  trap 'smoke_cleanup; rm -rf "$work"' EXIT
  "$prepare_bin" "$work" >"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 || smoke_fail "kontaro-prepare failed"
}

# kontaro_stock_example NAME: a fresh tree (kontaro_prepare NAME) with the stock
# tests' example written into the firm's first year (warehouses 1 and 3, a unit,
# articles 7 and 8, a receipt and a delivery note); $year is that year.
kontaro_stock_example() {
  local example_bin="$SMOKE_BUILD/kontaro/stock/kontaro_stock_druga"
  [ -x "$example_bin" ] || smoke_fail "the stock tests' helper is not built ($example_bin)"
  kontaro_prepare "$1"
  year=$(cd "$work/data/partner1" && ls -d godina* | head -1 | cut -c7-)
  (cd "$work" && "$example_bin" data/partner1 primjer "$year") || smoke_fail "the example data was not written"
}

# kontaro_started: a display with the Croatian layout, Kontaro started in $work
# and logged in; `empty` keeps the colour of the empty work area at y 600.
kontaro_started() {
  smoke_start_display
  smoke_layout hr
  cd "$work"
  smoke_start kontaro "$kontaro_bin"
  kontaro_login
  kontaro_area_y=600
  empty=$(area_colour)
}

# kontaro_login: the login of the prepared user ("korisnik") by the keyboard;
# waits for the main window.
kontaro_login() {
  local login="Identifikacija korisnika"
  smoke_wait_window "$login" 20
  smoke_key Tab
  smoke_type 'korisnik'
  smoke_key Return
  smoke_wait_gone "$login"
  smoke_wait_window "$main" 20
}

# The colour of the work area's point (640, kontaro_area_y): a walk keeps it as
# `empty` once the main window is up, and the checks below compare with it.
kontaro_area_y=500
area_colour() { smoke_pixel 640 "$kontaro_area_y"; }
# A window has opened (a second after its command), none is left (0.7 s after),
# one is still open.
opened() { sleep 1; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1 did not open"; }
emptied() { sleep 0.7; [ "$(area_colour)" = "$empty" ] || smoke_fail "$1"; }
still_open() { sleep 0.7; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1"; }
# Alt+Z ("I&zlaz") closes the window $1.
leave() { smoke_key alt+z; emptied "$1 is still open after Alt+Z"; }
# A check's message box: its title, then Return answers it.
refused() { smoke_wait_window "$1"; smoke_key Return; smoke_wait_gone "$1"; }
