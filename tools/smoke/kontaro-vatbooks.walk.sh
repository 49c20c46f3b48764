# Kontaro's VAT books renumbered and printed, walked as a clerk with a
# Croatian keyboard: "Porezne evid." > "Knjige izlaznih računa" > "Za
# isporučena dobra i usluge" opens the book; two rows are typed (names in
# Croatian letters); "Renumeracija" opens its dialog ("Renumeracija
# redova"), whose default button asks ("Renumeracija!", "&Renumeracija" by its
# key) and ends with "Obavijest"; "I&zlaz" leaves it. The book's "Iz&vještaji"
# opens "Porezne evidencije - izvještaji": "Is&pis" without row numbers says
# "Neispravan broj!", with rows 1 to 2 typed it shows the book's preview.
# Buttons and menus are found by their names and captions.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare vatbooks

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)

# The output book with two rows.
smoke_click_control "$main" sbPorev
smoke_menu "$main" "Knjige izlaznih računa" "Za isporučena dobra i usluge"
opened "the output VAT book"
for row in 'R-1|Đuro Šimić obrt' 'R-2|Žana Čović'; do
  smoke_key alt+u
  sleep 0.5
  smoke_type "${row%%|*}"
  smoke_key Tab Tab Tab
  smoke_type "${row##*|}"
  smoke_key Tab Tab Tab
  smoke_type '122'
  smoke_key Tab Tab Tab Tab
  smoke_type '100'
  smoke_key Tab
  smoke_type '22'
  smoke_key alt+s
  sleep 1
  [ -z "$(smoke_window_id "Obavijest")" ] || smoke_fail "the row ${row%%|*} was refused"
done
smoke_screenshot book

# The renumbering: the dialog's default button, the question, the end.
smoke_click_control "$main" bbRenumeracija
smoke_wait_window "Renumeracija redova" 5
smoke_screenshot renumbering
smoke_key Return
smoke_wait_window "Renumeracija!" 5
smoke_key alt+r
smoke_wait_window "Obavijest" 10
smoke_screenshot renumbered
smoke_key Return
smoke_wait_window "Renumeracija redova" 5
smoke_key alt+z
smoke_wait_gone "Renumeracija redova"

# The print of the book from its window.
smoke_key alt+v
sleep 1
smoke_screenshot request
smoke_key alt+p
smoke_wait_window "Kontaro" 5      # no row numbers typed: "Neispravan broj!"
smoke_key Return
smoke_wait_gone "Kontaro"
sleep 0.5
smoke_type '1'
smoke_key Tab
smoke_type '2'
smoke_key Return
sleep 2
[ -z "$(smoke_window_id "Kontaro")" ] || smoke_fail "the print was refused"
smoke_screenshot preview
