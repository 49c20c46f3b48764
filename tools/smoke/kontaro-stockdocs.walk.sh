# Kontaro's stock documents ("Robno-mat." > "Skladišni dokumenti") walked as a
# person with a Croatian keyboard, on the stock tests' example tree: the
# stock-taking surpluses opened, a head entered with Alt+U and saved, an item
# typed (article, quantity, price) and saved with Return, which starts the
# next; that one cancelled, the items left and the window closed by Alt+Z.
# Buttons and menus are found by their names and captions on the program's map
# of shown controls.

kontaro_bin="$SMOKE_BUILD/kontaro/kontaro"
prepare_bin="$SMOKE_BUILD/kontaro/kontaro-prepare"
example_bin="$SMOKE_BUILD/kontaro/stock/kontaro_stock_druga"
[ -x "$kontaro_bin" ] || smoke_fail "Kontaro is not built ($kontaro_bin)"
[ -x "$example_bin" ] || smoke_fail "the stock tests' helper is not built ($example_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-stockdocs-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT
"$prepare_bin" "$work" >"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 || smoke_fail "kontaro-prepare failed"
year=$(cd "$work/data/partner1" && ls -d godina* | head -1 | cut -c7-)
(cd "$work" && "$example_bin" data/partner1 primjer "$year") || smoke_fail "the example data was not written"

main="Kontaro - knjigovodstvo"

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin"
login="Identifikacija korisnika"
smoke_wait_window "$login" 20
smoke_key Tab
smoke_type 'korisnik'
smoke_key Return
smoke_wait_gone "$login"
smoke_wait_window "$main" 20
area_colour() { smoke_pixel 640 600; }
empty=$(area_colour)
opened() { sleep 1; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1 did not open"; }
emptied() { sleep 0.7; [ "$(area_colour)" = "$empty" ] || smoke_fail "$1"; }

# The goods module, its "Skladišni dokumenti" menu, "&3. Inventurni viškovi".
smoke_click_control "$main" sbRobno
smoke_click_control "$main" "Skladišni dokumenti" menu
smoke_screenshot docs-menu
smoke_click_control menu "3. Inventurni viškovi" item
opened "the surpluses window"
smoke_screenshot docs-browse

# A head: Alt+U, the description typed with Croatian letters, Alt+S; the
# first item opens at once with the article's edit focused.
smoke_key alt+u
sleep 0.5
smoke_key Tab Tab
smoke_type 'Višak čavala'
smoke_screenshot docs-head
smoke_key alt+s
sleep 1
smoke_type '8'
smoke_key Tab
smoke_type '3'
smoke_key Tab
smoke_type '4,5'
smoke_screenshot docs-item
smoke_key Return
sleep 1
smoke_screenshot docs-next-item
smoke_key alt+o
sleep 0.5
smoke_key alt+z
sleep 0.7
smoke_screenshot docs-left
smoke_key alt+z
emptied "the surpluses window is still open after Alt+Z"

# The exit button and the exit question's "Kraj" (the default button).
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
