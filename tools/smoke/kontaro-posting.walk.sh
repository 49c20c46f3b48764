# Kontaro's posting of invoices into the customer subledger walked as a clerk
# with a Croatian keyboard: "Fakturiranje" > "Prijenos računa u saldakonti
# kupaca" (the menu's last item, reached with the Up key) opens the dialog.
# The demo firm keeps customer vouchers but has no chart of accounts, so the
# four checks of the customer and revenue accounts each tell their missing
# account ("Obavijest", answered with Return) and "Prijenos" stays disabled:
# a number typed and Return (the default button) ask nothing; the dialog goes
# with "I&zlaz"'s key. The exit
# question answered. Buttons and menus are found by their names and captions.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare posting


smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)

# The dialog from the menu's last item, its account checks answered.
smoke_click_control "$main" sbFakturiranje
smoke_menu "$main" "Fakturiranje u veleprodaji" "Prijenos računa u saldakonti kupaca"
checks=0
for _ in 1 2 3 4 5 6 7; do
  for _ in $(seq 50); do
    [ -z "$(smoke_window_id "Obavijest")" ] || break
    sleep 0.1
  done
  [ -n "$(smoke_window_id "Obavijest")" ] || break
  smoke_wait_window "Obavijest" 5
  box=$(smoke_window_id "Obavijest")
  checks=$((checks + 1))
  smoke_screenshot "account-check-$checks"
  smoke_key Return
  for _ in $(seq 50); do   # the next box has the same title: wait for this one to go
    xdotool search --onlyvisible --name "^Obavijest\$" 2>/dev/null | grep -qx "$box" || break
    sleep 0.1
  done
done
[ "$checks" -eq 4 ] || smoke_fail "$checks account messages, where the demo firm lacks four accounts"
sleep 0.5
[ "$(area_colour)" != "$empty" ] || smoke_fail "the posting dialog did not open"

# "Prijenos" disabled: Return on the typed number asks nothing.
smoke_key Tab
smoke_type '1'
smoke_key Tab
smoke_type '99'
smoke_key Return
sleep 1
[ -z "$(smoke_window_id "Prijenos računa")" ] || smoke_fail "a posting was offered without its accounts"
smoke_screenshot disabled
smoke_key alt+z
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "the posting dialog is still open after Alt+Z"
smoke_wait_window "$main" 5

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
