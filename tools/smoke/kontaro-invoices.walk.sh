# Kontaro's invoice window and output VAT book walked as a clerk with a
# Croatian keyboard: "Fakturiranje" > "Izlazni računi" opens the invoice
# window; "&Unos" by its key proposes a head; closing with Ctrl+F4 is refused
# while the head is open; "&Odustani" and "I&zlaz" by their keys leave it.
# "Porezne evid." > "Knjige izlaznih računa" > "Za isporučena dobra i usluge"
# opens that book: a row typed field by field with Tab (a name in Croatian
# letters), its amounts not adding up refused ("Obavijest"), mended and saved
# with "&Spremi"'s key, no box following. The exit
# question answered. Buttons and menus are found by their names and
# captions on the program's map of shown controls.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare invoices

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)

# The invoice window: a head proposed, the window kept while it is open.
smoke_click_control "$main" sbFakturiranje
sleep 0.5
smoke_menu "$main" "Fakturiranje u veleprodaji" "Izlazni računi"
opened "the invoice window"
smoke_key alt+u
sleep 0.8
smoke_screenshot head
smoke_key ctrl+F4
still_open "the invoice window closed with a head open"
smoke_key alt+o
sleep 0.5
smoke_key alt+z
emptied "the invoice window is still open after Alt+Z"
smoke_wait_window "$main" 5

# The output book: a row typed with Tab from field to field.
smoke_click_control "$main" sbPorev
sleep 0.5
smoke_menu "$main" "Knjige izlaznih računa" "Za isporučena dobra i usluge"
opened "the output VAT book"
smoke_key alt+u
sleep 0.5
smoke_type 'R-1'
smoke_key Tab Tab Tab
smoke_type 'Đuro Šimić obrt'
smoke_key Tab Tab Tab
smoke_type '122'
smoke_key Tab Tab Tab Tab
smoke_type '100'
smoke_key Tab
smoke_type '20'
smoke_key alt+s
smoke_wait_window "Obavijest" 5     # 100 + 20 is not 122
smoke_screenshot refused
smoke_key Return
smoke_wait_gone "Obavijest"
smoke_key ctrl+a
smoke_type '120'
smoke_key alt+s
sleep 1
[ -z "$(smoke_window_id "Obavijest")" ] || smoke_fail "the mended row was refused"
smoke_screenshot saved
smoke_key alt+z
emptied "the book is still open after Alt+Z"
smoke_wait_window "$main" 5

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
