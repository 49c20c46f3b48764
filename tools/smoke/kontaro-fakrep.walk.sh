# Kontaro's invoicing prints walked as a clerk with a Croatian keyboard, over
# the invoicing sample (kontaro_invoicing_primjer: three invoices, the second
# two pages long, the third with an advance, pro-forma 1, three tax groups,
# Croatian letters). "Fakturiranje" > "Izvještaji" > "Rekapitulacija prodaje
# po artiklima" opens "Fakturiranje u veleprodaji - izvještaji" on that tab,
# its nine tabs on rows; "Ispis računa" from the same menu brings the window
# back on the first tab, where "Is&pis" by its key with the number emptied says
# "Neispravan broj!" and a number of no invoice says the print is empty
# ("Obavijest"). Then the invoices "od do broja" are previewed: five pages,
# each looked at whole and paged on with Page Down, printed from the preview
# (no printer here: into the PDF of the user's documents) and read back with
# pdftotext (the second invoice's second page and the summary read "Stranica
# 2", the summary counts three documents and adds up their totals, the advance
# block, the tax lines, the total in words, Croatian letters). The same for
# pro-forma 1 (one page) and for the calculation list of the three invoices
# (two pages of A4 landscape, every tariff in its recapitulation), for the
# sales recapitulation by article (eight articles, purchase and margin adding
# up to the sales) and for the price list, internal (every column, the totals)
# and external for customer 101 typed (the sender's and the customer's
# blocks, the selling prices alone). The screenshots of every page and the
# PDFs stay in the walk's output for a look.
# "I&zlaz" by its key closes the window. Menus, tabs and buttons are found by
# their captions and names.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
sample_bin="$SMOKE_BUILD/kontaro/invoicing/kontaro_invoicing_primjer"
[ -x "$sample_bin" ] || smoke_fail "the sample writer is not built ($sample_bin)"
command -v pdftotext >/dev/null || smoke_fail "pdftotext is not installed"
kontaro_prepare fakrep
year=$(ls "$work/data/partner1" | sed -n 's/^godina//p' | head -1)
QT_QPA_PLATFORM=offscreen "$sample_bin" "$work" "$year" >>"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 ||
  smoke_fail "the invoicing sample could not be written"

smoke_start_display
smoke_layout hr
cd "$work"
export HOME="$work"  # the user's documents folder: the PDF printed without a printer
export CUPS_SERVER="$work/no-print-server"  # no printer, whatever this machine has
printed="$HOME/Kontaro - ispis.pdf"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)
request="Fakturiranje u veleprodaji - izvještaji"
preview="Pregled izvještaja - .*"

smoke_click_control "$main" sbFakturiranje
smoke_menu "$main" "Izvještaji" "Rekapitulacija prodaje po artiklima"
smoke_find_control "$request" edRekapartNaslov
smoke_screenshot request

# The first tab again from the menu: the same window, its checks.
smoke_menu "$main" "Izvještaji" "Ispis računa"
smoke_click_control "$request" edRacunBroj
smoke_screenshot first-tab
smoke_key ctrl+a BackSpace
smoke_key alt+p
refused "Kontaro"                  # "Neispravan broj!"
smoke_type '9'
smoke_key alt+p
refused "Obavijest"                # no invoice 9: nothing to print

# page_sum: a checksum of what the preview's page area shows now.
page_sum() {
  local x y w h kind
  smoke_find_control "$preview" QRPreview
  read -r x y w h kind <<<"$SMOKE_PLACE"
  import -window root -crop "${w}x${h}+$x+$y" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# page_settled: waits until the page area shows the same twice in a row, and
# prints its checksum.
page_settled() {
  local deadline=$((SECONDS + SMOKE_TIMEOUT)) sum before=
  while :; do
    sum=$(page_sum)
    [ "$sum" = "$before" ] && break
    [ $SECONDS -lt $deadline ] || smoke_fail "the preview's page does not settle"
    before=$sum
    sleep 0.2
  done
  echo "$sum"
}
# page_changed BEFORE: waits until the page area shows something else than
# BEFORE, and has settled.
page_changed() {
  local deadline=$((SECONDS + SMOKE_TIMEOUT))
  while [ "$(page_settled)" = "$1" ]; do
    [ $SECONDS -lt $deadline ] || smoke_fail "the preview's page did not change"
    sleep 0.1
  done
}
# previewed NAME PAGES: the preview is up with PAGES pages; each page is looked
# at whole (NAME-pN.png), Page Down turning to the next, then the first page
# at the page's width (NAME-width.png).
previewed() {
  local name=$1 pages=$2 page before
  smoke_find_control "$preview" "od $pages"
  before=$(page_settled)
  smoke_click_control "$preview" btPrikaziStranicu
  page_changed "$before"
  for ((page = 1; page <= pages; page++)); do
    smoke_screenshot "$name-p$page"
    if [ $page -lt $pages ]; then
      before=$(page_settled)
      smoke_key Next
      page_changed "$before"
    fi
  done
  before=$(page_settled)
  smoke_key Home
  smoke_click_control "$preview" btUvecajNaSirinu
  page_changed "$before"
  smoke_screenshot "$name-width"
}
# printed_text NAME: "Is&pis" of the preview prints into the PDF, read back into NAME.txt.
printed_text() {
  rm -f "$printed"
  smoke_click_control "$preview" sbIspis
  local deadline=$((SECONDS + SMOKE_TIMEOUT))
  until [ -s "$printed" ] && pdftotext -layout "$printed" "$SMOKE_OUT/$SMOKE_WALK-$1.txt" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || smoke_fail "the preview did not print into $printed"
    sleep 0.2
  done
  cp "$printed" "$SMOKE_OUT/$SMOKE_WALK-$1.pdf"
  text="$SMOKE_OUT/$SMOKE_WALK-$1.txt"
}
has() { grep -q -- "$1" "$text" || smoke_fail "the printed $2 has no \"$1\" ($text)"; }
pages_of() { awk 'BEGIN { RS = "\f" } NF { n++ } END { print n + 0 }' "$text"; }

# The three invoices by number, every one.
smoke_click_control "$request" "računi od do broja" QRadioButton
smoke_key alt+p
previewed invoices 5
printed_text invoices
[ "$(pages_of)" -eq 5 ] || smoke_fail "the invoices print on $(pages_of) pages, not 5 ($text)"
# Only the second invoice's second page and the summary carry a page header.
awk 'BEGIN { RS = "\f" } NF { n++; if (/Stranica 2/) s = s n " " } END { print s }' "$text" | grep -qx '3 5 ' ||
  smoke_fail "\"Stranica 2\" is not on pages 3 and 5 alone ($text)"
for line in "Račun br. 1/2026" "Račun br. 2/2026" "Račun br. 3/2026" "Trgovina Šestić i kćeri d.o.o." \
            "Žitoprerada Čakovec d.d." "Čokolada mliječna s lješnjacima" "Žličice drvene (paket)" \
            "PDV OPĆA STOPA 25,00%" "PDV SNIŽENA STOPA 13,00%" "PDV NA ČAJ 5,00%" "Slovima: " \
            "PLAĆENO PREDRAČUNOM broj 1 od 02.03.$year" "OSTAJE ZA PLATITI" "Fakturirao: Korisnik" \
            "Rekapitulacija ispisanih dokumenata" "Ispisano dokumenata: 3"; do
  has "${line/2026/$year}" invoices
done
# The summary adds up the three grand totals.
totals=$(sed -n 's/.*SVEUKUPNO RAČUN *=\([0-9.,]*\).*/\1/p' "$text" | tr -d . | tr , . | paste -sd+ | bc)
summary=$(sed -n 's/.*Sveukupno za izvještaj *\([0-9.,]*\).*/\1/p' "$text" | tr -d . | tr , .)
[ -n "$totals" ] && [ "$(printf %.2f "$totals")" = "$summary" ] ||
  smoke_fail "the summary's total $summary is not the invoices' $totals ($text)"
smoke_click_control "$preview" bbIzlaz

# Pro-forma 1, the last one, proposed on its tab.
smoke_click_control "$request" "Ispis predračuna" tab
smoke_key alt+p
previewed proforma 1
printed_text proforma
for line in "Predračun br. 1/$year" "Žitoprerada Čakovec d.d." "Nudimo vam robu po sljedećim cijenama:" \
            "UKUPNO Predračun BEZ POPUSTA" "SVEUKUPNO Predračun" "Predračun vrijedi do: 01.04.$year" "Slovima: "; do
  has "$line" "pro-forma"
done
smoke_click_control "$preview" bbIzlaz

# The calculation list of every invoice, A4 landscape.
smoke_click_control "$request" "Popis računa-kalkulacija" tab
smoke_click_control "$request" "računi od do broja" QRadioButton
smoke_key alt+p
previewed calculations 2
printed_text calculations
for line in "Popis računa-kalkulacija god. $year" "Šećer kristal" "Tb 1 25%" "Tb 2 13%" "Tb 3 5%"; do
  has "$line" "calculation list"
done
smoke_click_control "$preview" bbIzlaz

# The year's sales by article: eight articles, the totals add up.
smoke_click_control "$request" "Rekapitulacija prodaje po artiklima" tab
smoke_key alt+p
previewed sales 1
printed_text sales
for line in "Rekapitulacija prodaje po artiklima god. $year" "Računi za cijelo razdoblje" \
            "Kriterij ispisa po nazivu: svi artikli i usluge" "Čokolada mliječna s lješnjacima" \
            "Kava mljevena Đurđevac" "Ukupno artikala i usluga u izvještaju: 8"; do
  has "$line" "sales recapitulation"
done
read -r purchase sales margin < <(sed -n 's/.*Ukupno artikala i usluga u izvještaju: 8 *\([0-9.,]*\) *\([0-9.,]*\) *\([0-9.,]*\).*/\1 \2 \3/p' "$text" | tr -d . | tr , .)
[ -n "$sales" ] && [ "$(printf %.2f "$(echo "$purchase + $margin" | bc)")" = "$sales" ] ||
  smoke_fail "the sales $sales are not purchase $purchase + margin $margin ($text)"
smoke_click_control "$preview" bbIzlaz

# The price list for the firm, every column and the totals.
smoke_click_control "$request" "Cjenici artikala-usluga" tab
smoke_click_control "$request" "interni cjenik" QRadioButton
smoke_key alt+p
previewed prices 1
printed_text prices
for line in "Cjenik god. $year" "Cjenik: 0 Osnovni cjenik" "Skladište: sva skladišta" "Stanje zaliha" \
            "Nabavna cijena" "Jedinična marža" "25,00%" "Žličice drvene (paket)" "Sumarno za izvještaj"; do
  has "$line" "internal price list"
done
smoke_click_control "$preview" bbIzlaz

# The same list for customer 101: its block, the selling prices alone.
smoke_click_control "$request" "eksterni cjenik" QRadioButton
smoke_click_control "$request" edCjeniciKupac
smoke_type '101'
smoke_key alt+p
previewed pricelist 1
printed_text pricelist
for line in "Žitoprerada Čakovec d.d." "Prodajna cijena" "Čaj od kamilice"; do
  has "$line" "external price list"
done
! grep -q "Nabavna cijena" "$text" || smoke_fail "the external price list shows the purchase price ($text)"
! grep -q "Sumarno" "$text" || smoke_fail "the external price list has totals ($text)"
smoke_click_control "$preview" bbIzlaz
leave "the invoicing request window"
smoke_wait_window "$main" 5

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
