# Kontaro's orders to suppliers walked as a clerk with a Croatian keyboard, on
# the invoicing sample (suppliers 100 and 101, articles 1 to 8):
# "Fakturiranje" > "Narudžbe" opens the window; "&Unos" by its key proposes
# order 1 with the focus on the reference, typed in Croatian letters; "&Spremi"
# by its key is refused without a supplier ("Obavijest", answered with Return);
# Ctrl+F4 is refused while the head is open; supplier 101 typed, the save goes
# to the first item: article 4, 2,5 at 4,10 saved by its key; a second item of
# an unknown article is refused and given up ("&Odustani"); "I&zlaz" of the
# items back to the list. "Iz&vještaji" by its key opens the request window on
# "Ispis narudžbi", "Is&pis" previews the order, printed from the preview into
# a PDF read back with pdftotext; "Popis narudžbi" the same; every window closed
# by its keys. Buttons, tabs and menus are found by their names and captions.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
sample_bin="$SMOKE_BUILD/kontaro/invoicing/kontaro_invoicing_primjer"
[ -x "$sample_bin" ] || smoke_fail "the sample writer is not built ($sample_bin)"
command -v pdftotext >/dev/null || smoke_fail "pdftotext is not installed"
kontaro_prepare orders
year=$(ls "$work/data/partner1" | sed -n 's/^godina//p' | head -1)
QT_QPA_PLATFORM=offscreen "$sample_bin" "$work" "$year" >>"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 ||
  smoke_fail "the invoicing sample could not be written"

smoke_start_display
smoke_layout hr
cd "$work"
export HOME="$work"  # the user's documents folder: the PDF printed without a printer
export CUPS_SERVER="$work/no-print-server"
printed="$HOME/Kontaro - ispis.pdf"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)
request="Fakturiranje u veleprodaji - izvještaji"
preview="Pregled izvještaja - .*"

smoke_click_control "$main" sbFakturiranje
sleep 0.5
smoke_menu "$main" "Fakturiranje u veleprodaji" "Narudžbe"
opened "the orders window"
smoke_screenshot list
smoke_key alt+u
sleep 0.8
smoke_type 'Ponuda Čakovec 7/ž'
smoke_key alt+s
refused "Obavijest"                # no supplier
smoke_key ctrl+F4
still_open "the orders window closed with a head open"
smoke_click_control "Narudžbe" dePartner
smoke_type '101'
smoke_screenshot head
smoke_key alt+s
sleep 0.8                          # the first item begins
smoke_type '4'
smoke_key Tab
smoke_type '2,5'
smoke_key Tab
smoke_type '4,10'
smoke_screenshot item
smoke_key alt+s
sleep 0.5
smoke_key alt+u
sleep 0.5
smoke_type '99'
smoke_key Tab
smoke_type '1'
smoke_key alt+s
refused "Obavijest"                # no article 99
smoke_key alt+o
smoke_screenshot items
smoke_click_control "Narudžbe" bbIzlazStavke
sleep 0.5
smoke_screenshot left

printed_text() {
  rm -f "$printed"
  smoke_click_control "$preview" sbIspis
  local deadline=$((SECONDS + SMOKE_TIMEOUT))
  until [ -s "$printed" ] && pdftotext -layout "$printed" "$SMOKE_OUT/$SMOKE_WALK-$1.txt" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || smoke_fail "the preview did not print into $printed"
    sleep 0.2
  done
  text="$SMOKE_OUT/$SMOKE_WALK-$1.txt"
}
has() { grep -q -- "$1" "$text" || smoke_fail "the printed $2 has no \"$1\" ($text)"; }

smoke_key alt+v
smoke_find_control "$request" edNarudzbaBroj
smoke_screenshot request
smoke_key alt+p
smoke_find_control "$preview" sbIspis
sleep 1
smoke_screenshot order
printed_text order
for line in "Narudžba br. 1/$year" "Žitoprerada Čakovec d.d." "Kava mljevena Đurđevac" "10,25" \
            "Veza: Ponuda Čakovec 7/ž" "SVEUKUPNO NARUDŽBA" "Slovima: " "Izradio:"; do
  has "$line" order
done
smoke_click_control "$preview" bbIzlaz
smoke_wait_gone "$preview"

smoke_click_control "$request" "Popis narudžbi" tab
smoke_key alt+p
smoke_find_control "$preview" sbIspis
sleep 1
smoke_screenshot order-list
printed_text list
has "Kriterij ispisa: sve narudžbe po broju" list
has "1/$year" list
has "101 Žitoprerada Čakovec d.d." list
smoke_click_control "$preview" bbIzlaz
smoke_wait_gone "$preview"
smoke_key alt+z
smoke_wait_gone "$request"
smoke_key alt+z
emptied "the orders window is still open after Alt+Z"

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
