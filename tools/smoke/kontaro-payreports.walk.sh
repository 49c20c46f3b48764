# Kontaro's staff and payroll prints walked on a Croatian keyboard over a
# small sample (kontaro_payroll_primjer TREE YEAR 40: periods, jobs, four
# employees with rich-text notes, children, 40 more with a pay row each in the
# last period): "Plaće" > "Izvještaji" > "Popis razdoblja"
# opens the request window on its tab (the ten tabs in rows), Alt+P makes
# the periods' preview, Ctrl+F4 closes it and Alt+Z the window; then
# "Kadrovska" > "Izvještaji" > "Matični kartoni djelatnika" opens the staff
# request on the cards' tab and Alt+P previews the cards (a page each, the
# notes in their frame), shown as a whole page. Each window and a card page are kept as
# screenshots for a look. The menus are walked with the arrow keys. Then the
# last period is calculated and "Izvještaji" > "Rekapitulacija poduzeća"
# previews the firm's recapitulation; "Obrazac ID" brings the window to its tab, Alt+P
# previews the form of the pay date's month in landscape; both are kept as
# whole pages. "Obrazac PK-1 (2)" previews the tax cards of the pay date's
# year (a landscape page kept whole), "Kartica knjiženja djelatnika" the
# posting cards (both pages of the first card kept) and, its summary box
# clicked, the firm's summary card (both pages kept).

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
sample_bin="$SMOKE_BUILD/kontaro/payroll/kontaro_payroll_primjer"
[ -x "$sample_bin" ] || smoke_fail "the sample writer is not built ($sample_bin)"
kontaro_prepare payreports
year=$(ls "$work/data/partner1" | sed -n 's/^godina//p' | head -1)
QT_QPA_PLATFORM=offscreen "$sample_bin" "$work" "$year" 40 >>"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 ||
  smoke_fail "the sample could not be written"

# The module's button, its first menu, then `right` menus to the right and `down` items below the first.
menu_item() {
  smoke_click_control "$main" "$1"
  smoke_click_control "$main" "$4" menu
  sleep 0.3
  local i
  for ((i = 0; i < $2; i++)); do smoke_key Right; done
  for ((i = 0; i < $3; i++)); do smoke_key Down; done
  smoke_key Return
}

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)
changed() { sleep "${2:-1}"; [ "$(area_colour)" != "$1" ] || smoke_fail "$3"; }

# "Plaće" > "Izvještaji" (the fourth menu) > "Popis razdoblja" (the eighth item).
menu_item sbPlace 3 7 "Obračun plaća"
changed "$empty" 1.5 "the payroll report request did not open"
request=$(area_colour)
smoke_screenshot payroll-request
smoke_key alt+p
changed "$request" 2 "the periods' preview did not open"
smoke_screenshot periods-preview
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the periods' preview is still open after Ctrl+F4"
smoke_key alt+z
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "Alt+Z left the payroll report request open"

# "Kadrovska" > "Izvještaji" (the third menu) > "Matični kartoni djelatnika" (the second item).
menu_item sbKadrovska 2 1 "Kadrovska evidencija"
changed "$empty" 1.5 "the staff report request did not open"
request=$(area_colour)
smoke_screenshot staff-request
smoke_key alt+p
changed "$request" 2 "the cards' preview did not open"
smoke_key alt+c              # "Prikaži cijelu str.": the whole card with its notes' frame
sleep 0.7
smoke_screenshot card-preview
smoke_key ctrl+F4
sleep 0.7
smoke_key alt+z
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "the staff report request is still open"

# The last period calculated, then its recapitulation and the form ID of its pay month.
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Obračun plaća" "Pokretanje obračuna plaća djelatnika"
changed "$empty" 1 "the run window did not open"
smoke_key alt+o
smoke_wait_window "Upozorenje" 5
smoke_key Return
smoke_wait_window "Obavijest" 120
smoke_key Return
smoke_wait_gone "Obavijest"
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "the run window is still open after Ctrl+F4"
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Rekapitulacija poduzeća"
changed "$empty" 1.5 "the payroll report request did not open"
request=$(area_colour)
smoke_key alt+p
changed "$request" 2 "the recapitulation's preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot recapitulation
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the recapitulation's preview is still open after Ctrl+F4"
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Obrazac ID"
sleep 0.7
smoke_screenshot form-id-request
smoke_key alt+p
changed "$request" 2 "the form ID's preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot form-id
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the form ID's preview is still open after Ctrl+F4"

# The tax card PK of the pay date's year (a landscape page an employee), then
# the posting cards (two pages an employee) and the summary card of the firm.
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Obrazac PK-1 (2)"
sleep 0.7
smoke_screenshot form-pk-request
request=$(area_colour)
smoke_key alt+p
changed "$request" 3 "the form PK's preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot form-pk
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the form PK's preview is still open after Ctrl+F4"
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Izvještaji" "Kartica knjiženja djelatnika"
sleep 0.7
smoke_screenshot posting-card-request
request=$(area_colour)
smoke_key alt+p
changed "$request" 3 "the posting cards' preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot posting-card
smoke_key Next                 # the card's second page: sections 3 and 4 under the employee
sleep 0.7
smoke_screenshot posting-card-2
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the posting cards' preview is still open after Ctrl+F4"
smoke_click_control "$main" cbKardjSumarna
sleep 0.3
request=$(area_colour)
smoke_key alt+p
changed "$request" 3 "the summary card's preview did not open"
smoke_key alt+c
sleep 0.7
smoke_screenshot summary-card
smoke_key Next
sleep 0.7
smoke_screenshot summary-card-2
smoke_key ctrl+F4
sleep 0.7
smoke_key alt+z
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "Alt+Z left the payroll report request open"

# The exit button and the exit question's "Kraj".
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
