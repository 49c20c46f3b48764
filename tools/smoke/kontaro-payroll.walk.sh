# Kontaro's payroll registers walked as a payroll clerk (an ordinary user)
# with a Croatian keyboard: "Plaće" > "Obračun plaća" > "Obračunska
# razdoblja" with this month proposed, a seven-digit code refused and
# mended, the point value refused and typed, the period saved and its notes
# page looked at; "Šifrarnici" > "Vrste rada" with the delivered work types,
# a code that takes no keys, a new work type 501 typed in Croatian letters
# with its code lists and saved, a delivered one "&Brisanje" leaves without a
# question; each window closed with Ctrl+F4, the exit question answered.
# Buttons, menus and tabs are found by their names and captions on the
# program's map of shown controls; the middle of the screen shows whether a
# window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare payroll

payroll_menu() { smoke_click_control "$main" sbPlace; smoke_click_control "$main" "$1" menu; }

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
payroll_menu "Obračun plaća"
smoke_key Escape
sleep 0.5
empty=$(area_colour)

# The periods: "Unos" proposes this month; the code has the keyboard.
payroll_menu "Obračun plaća"
smoke_click_control menu "Obračunska razdoblja" item
opened "the periods"
smoke_key alt+u
sleep 0.5
smoke_type '2026121'
smoke_key alt+s
refused "Obavijest"          # seven characters: the code has the keyboard again
smoke_key ctrl+a
smoke_type '20261201'
smoke_key Tab
smoke_type 'Prosinac 2026. – druga isplata'
smoke_key alt+s
refused "Obavijest"          # no point value: its field has the keyboard
smoke_type '1,25'
smoke_screenshot period-typed
smoke_key alt+s
sleep 0.5
smoke_click_control "$main" "Zabilješke obračuna" tab
sleep 0.5
smoke_screenshot period-notes
smoke_key alt+a              # "Tabelarni prikaz"
sleep 0.3
smoke_screenshot period-table
smoke_key ctrl+F4
emptied "the periods are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The work types: the delivered ones listed, an ordinary user's own is 501.
payroll_menu "Šifrarnici"
smoke_click_control menu "Vrste rada" item
opened "the work types"
smoke_screenshot work-types
smoke_key alt+u
sleep 0.5
smoke_type 'Terenski dodatak – Đakovo'
smoke_key Tab
smoke_type '1'
smoke_key Tab
smoke_type '1'
smoke_key Tab Tab
smoke_type '53'
smoke_screenshot work-type-new
smoke_key alt+s
sleep 0.5
smoke_key alt+a
sleep 0.3
smoke_key alt+t              # the search by name: waiting pay, a delivered type
smoke_type 'Nak'
sleep 0.3
windows=$(smoke_window_count)
smoke_key alt+b              # "Brisanje" asks nothing and leaves it
sleep 0.8
[ "$(smoke_window_count)" = "$windows" ] || smoke_fail "Brisanje on a delivered work type asked a question"
smoke_screenshot work-types-after
smoke_key ctrl+F4
emptied "the work types are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The exit button and the exit question's "Kraj".
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
