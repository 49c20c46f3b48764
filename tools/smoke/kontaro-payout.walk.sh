# Kontaro's pay-out prints walked as a payroll clerk with a Croatian keyboard
# over the staff sample with 40 more employees and a pay row each in the last
# period (kontaro_payroll_primjer TREE YEAR 40: job points, contributions,
# tax brackets and a surtax): the period is calculated first ("Obračun plaća"
# > "Pokretanje obračuna plaća djelatnika", Alt+O, Return); then "Izvještaji"
# > "Platni listići" opens the request on the slips' tab and Alt+P previews a
# slip a page; the pay list's menu item brings the window to its tab, which
# previews the landscape list; the signature lists' item the same, where
# "bonovi" is clicked and then "gotovina" again, and the cash list with double
# lines is previewed. Ctrl+F4 closes each preview, Alt+Z the window.
# A slip, a pay list page and the signature list are kept as screenshots.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
sample_bin="$SMOKE_BUILD/kontaro/payroll/kontaro_payroll_primjer"
[ -x "$sample_bin" ] || smoke_fail "the sample writer is not built ($sample_bin)"
kontaro_prepare payout
year=$(ls "$work/data/partner1" | sed -n 's/^godina//p' | head -1)
QT_QPA_PLATFORM=offscreen "$sample_bin" "$work" "$year" 40 >>"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 ||
  smoke_fail "the sample could not be written"

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)
changed() { sleep "${2:-1}"; [ "$(area_colour)" != "$1" ] || smoke_fail "$3"; }

# The last period calculated (the notes hold an error: employee 3's job is missing).
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Obračun plaća" "Pokretanje obračuna plaća djelatnika"
opened "the run window"
smoke_key alt+o
smoke_wait_window "Upozorenje" 5
smoke_key Return
smoke_wait_window "Obavijest" 120
smoke_key Return
smoke_wait_gone "Obavijest"
smoke_key ctrl+F4
emptied "the run window is still open after Ctrl+F4"

# The slips: one page each, looked at as a whole page.
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Platni listići"
changed "$empty" 1.5 "the payroll report request did not open"
request=$(area_colour)
smoke_screenshot slips-request
smoke_key alt+p
changed "$request" 2 "the slips' preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot slip
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the slips' preview is still open after Ctrl+F4"

# The pay list, landscape.
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Platne liste - rekapitulacija po djelatnicima"
sleep 0.7
smoke_key alt+p
changed "$request" 2 "the pay list's preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot pay-list
smoke_key ctrl+F4
sleep 0.7

# The signature list in cash, double lines: "bonovi" chosen and "gotovina" again by the mouse.
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Potpisne (popisne) liste"
sleep 0.7
smoke_click_control "$main" "bonovi" QRadioButton
smoke_click_control "$main" "gotovina" QRadioButton
smoke_screenshot signature-request
smoke_key alt+p
changed "$request" 2 "the signature list's preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot signature-list
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the signature list's preview is still open after Ctrl+F4"
smoke_key alt+z
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "Alt+Z left the payroll report request open"

# The exit button and the exit question's "Kraj".
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
