# Kontaro's stock vouchers ("Robno-mat." > "Temeljnice") walked as a person with
# a Croatian keyboard, on the stock tests' example tree with the counter-lines
# of its receipt (voucher 1 of 55) and delivery (voucher 1 of 56): the input
# voucher lines opened, the voucher order clicked, "Prijenos temeljnica" opening
# the transfer of the same code, run with Return (its question's second button
# by Tab and Return, the closing message answered, the window gone); the lines
# left by Alt+Z; the output voucher's transfer opened from the menu, its
# description typed with Croatian letters and run; the input voucher's transfer
# opened again and refused as posted. The journal then holds both postings.
# Buttons and menus are found by their names and captions on the program's map
# of shown controls; the middle of the screen shows whether a window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
example_bin="$SMOKE_BUILD/kontaro/stock/kontaro_stock_druga"
[ -x "$example_bin" ] || smoke_fail "the stock tests' helper is not built ($example_bin)"
kontaro_prepare stockgl
year=$(cd "$work/data/partner1" && ls -d godina* | head -1 | cut -c7-)
(cd "$work" && "$example_bin" data/partner1 primjer "$year" &&
  "$example_bin" "data/partner1/godina$year" temeljnice) || smoke_fail "the example data was not written"

vouchers_menu() { smoke_click_control "$main" sbRobno; smoke_menu "$main" "Temeljnice" "$1"; }
# "Prijenos" (the default button) asks; Tab and Return take the question's
# second button "Prijenos"; the message titled $1 is answered with Return.
transfer() {
  smoke_key Return
  smoke_wait_window "Prijenos temeljnice"
  smoke_key Tab Return
  smoke_wait_gone "Prijenos temeljnice"
  smoke_wait_window "$1"
  smoke_screenshot "transfer-$2"
  smoke_key Return
  smoke_wait_gone "$1"
}

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin"
kontaro_login
# The lines' window covers the upper work area.
kontaro_area_y=350
empty=$(area_colour)

# The input voucher's lines, by voucher order; "Prijenos temeljnica" opens the
# transfer of 55 proposing voucher 1; it posts and closes itself.
vouchers_menu "Temeljnice ulaza"
opened "the input voucher lines"
smoke_screenshot lines
smoke_click_control "$main" "temeljnici"
sleep 0.5
smoke_screenshot lines-by-voucher
smoke_click_control "$main" bbPrijenos
sleep 1
smoke_screenshot transfer-input
transfer "Obavijest" input-done
smoke_key alt+z
emptied "the voucher lines are still open after Alt+Z"

# The output voucher: its transfer from the menu, a description with Croatian
# letters. The transfer is centred on the screen, lower than the lines' window.
kontaro_area_y=600
vouchers_menu "Prijenos temeljnice izlaza"
opened "the output voucher's transfer"
smoke_click_control "$main" edOpis
smoke_type 'Izdatnice siječnja, čavli'
smoke_screenshot transfer-output
transfer "Obavijest" output-done
emptied "the transfer window is still open after its posting"

# The input voucher again: posted already, so the run is refused and the window stays.
vouchers_menu "Prijenos temeljnica ulaza"
opened "the input voucher's transfer"
smoke_screenshot transfer-posted
transfer "Upozorenje" refused
still_open "the refused transfer's window"
smoke_key alt+z
emptied "the transfer window is still open after Alt+Z"

# The exit button and the exit question's "Kraj" (the default button).
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15

# Both postings are in the year's journal, two lines each, the output one with its description.
store="$work/data/partner1/godina$year/tables.sqlite"
[ -f "$store" ] || smoke_fail "the year's store is not at $store"
[ "$(sqlite3 "$store" 'SELECT COUNT(*) FROM dnegk WHERE Dokument IN (55, 56) AND Broj = 1')" = 2 ] ||
  smoke_fail "the journal does not hold both postings"
[ "$(sqlite3 "$store" "SELECT COUNT(*) FROM stavgk WHERE instr(Opis, 'Izdatnice siječnja, čavli') > 0")" = 2 ] ||
  smoke_fail "the output posting's lines lack their description"
