# Kontaro's invoicing request window walked as a clerk with a Croatian
# keyboard: "Fakturiranje" > "Izvještaji" > "Rekapitulacija prodaje po
# artiklima" opens "Fakturiranje u veleprodaji - izvještaji" on that tab, its
# nine tabs on rows; "Ispis računa" from the same menu brings the window
# back on the first tab, where "Is&pis" by its key with no invoice number
# says "Neispravan broj!"; a number typed prints nothing from an empty year
# and says so ("Obavijest"); "I&zlaz" by its key closes the window. Menus
# are found by their captions.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare fakrep

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)

smoke_click_control "$main" sbFakturiranje
sleep 0.5
smoke_menu "$main" "Izvještaji" "Rekapitulacija prodaje po artiklima"
opened "the invoicing request window"
smoke_screenshot request

# The first tab again from the menu: the same window, its checks.
smoke_menu "$main" "Izvještaji" "Ispis računa"
sleep 0.8
smoke_screenshot first-tab
smoke_key alt+p
refused "Kontaro"                  # "Neispravan broj!": no invoice yet
smoke_type '1'
smoke_key alt+p
refused "Obavijest"                # nothing to print in an empty year
still_open "the request window went with its message"
leave "the invoicing request window"
smoke_wait_window "$main" 5

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
