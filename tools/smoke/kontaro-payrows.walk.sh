# Kontaro's pay rows walked as a payroll clerk with a Croatian keyboard:
# "Plaće" > "Obračun plaća" > "Obračunska razdoblja" with this month's period
# saved; "Unos podataka za obračun" with a work type of an amount typed (only
# the amount opens), the unknown period and employee refused in turn and the
# row dropped; "Rezultati obračuna" > "Brisanje starih podataka obračuna"
# with a year of three digits refused, then the period picked by its code
# and deleted after the question, the final message answered; the periods
# looked at again; each window closed with Ctrl+F4, the exit question answered.
# Buttons, menus and tabs are found by their names and captions on the
# program's map of shown controls; the middle of the screen shows whether a
# window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare payrows

period="$(date +%Y%m)01"     # the code a first period proposes
payroll_menu() { smoke_click_control "$main" sbPlace; smoke_click_control "$main" "Obračun plaća" menu; }

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
payroll_menu
smoke_key Escape
sleep 0.5
empty=$(area_colour)

# A period of this month to work in.
payroll_menu
smoke_click_control menu "Obračunska razdoblja" item
opened "the periods"
smoke_key alt+u
sleep 0.5
smoke_key Tab
smoke_type 'Plaća za ovaj mjesec – čćđšž'
smoke_key alt+s
refused "Obavijest"          # no point value: its field has the keyboard
smoke_type '1,25'
smoke_key alt+s
sleep 0.5
smoke_key ctrl+F4
emptied "the periods are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# Pay entry: the work type first; "Razlika OD-a" (24) takes only an amount.
payroll_menu
smoke_key Down Down Return
opened "pay entry"
smoke_key alt+u
sleep 0.5
smoke_type '24'
smoke_screenshot pay-entry-amount-only
smoke_key alt+s
refused "Obavijest"          # no period: its code has the keyboard
smoke_type "$period"
smoke_key alt+s
refused "Obavijest"          # employee 0 is nobody
smoke_type '7'
smoke_key alt+s
refused "Obavijest"          # nor is employee 7
smoke_screenshot pay-entry-refused
smoke_key alt+o              # "Odustani"
sleep 0.3
smoke_key alt+a
sleep 0.3
smoke_screenshot pay-entry-table
smoke_key ctrl+F4
emptied "pay entry is still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The deletion: a year of three digits refused, then the period deleted.
payroll_menu
smoke_key Right Down Down Down Down Return   # the first item is lit: four down is the fifth
opened "the deletion"
smoke_screenshot deletion
smoke_key Tab
smoke_type '202'
smoke_key alt+b
refused "Obavijest"          # "Neispravna godina!"
smoke_key shift+Tab Down Down Tab
smoke_type "$period"
sleep 0.3
smoke_screenshot deletion-period
smoke_key alt+b
smoke_wait_window "Upozorenje"
smoke_key Return             # "Brisanje"
smoke_wait_window "Obavijest" 10
smoke_screenshot deletion-done
smoke_key Return
smoke_wait_gone "Obavijest"
sleep 0.3
smoke_screenshot deletion-notes
smoke_key ctrl+F4
emptied "the deletion is still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The periods again: the deleted one is gone.
payroll_menu
smoke_click_control menu "Obračunska razdoblja" item
opened "the periods"
smoke_screenshot periods-after
smoke_key ctrl+F4
emptied "the periods are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The exit button and the exit question's "Kraj".
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
