# Kontaro's pro-forma window walked as a clerk with a Croatian keyboard:
# "Fakturiranje" > "Predračuni" opens the window; "&Unos" by its key proposes
# a head, whose save by "&Spremi"'s key is refused without a customer
# ("Obavijest", answered with Return); closing with Ctrl+F4 is refused while
# the head is open; "&Odustani" leaves it. "U&ključi u prikaz" by its key and
# Down filters the list (the wait window comes and goes, no box); "Prijenos u
# &Rn" by its key on an empty list opens nothing; "I&zlaz" closes the window.
# The exit question answered. Buttons and menus are found by
# their names and captions.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare proforma


smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)

# "Fakturiranje u veleprodaji" > "Predračuni", the fourth item.
smoke_click_control "$main" sbFakturiranje
sleep 0.5
smoke_menu "$main" "Fakturiranje u veleprodaji" "Predračuni"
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

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
