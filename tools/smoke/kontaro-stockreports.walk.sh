# Kontaro's stock report dialog ("Robno-mat." > "Izvještaji" > "Dnevnik
# skladišta") walked as a bookkeeper with a Croatian keyboard, on the stock
# tests' example (a receipt and a delivery note, their counter-lines): the
# journal's preview by Alt+P and Ctrl+F4; the tab "Ispis skladišnih
# dokumenata" on the tabs' rows, its proposed delivery note previewed;
# "Ulazne kalkulacije" without a calculation refused ("Neispravan broj!");
# the article cards by code with a click on "šifri artikla", the turnovers,
# the voucher's recapitulation and specification, the documents by account,
# the articles, the stock levels, the receipts' list and the work orders,
# each previewed and closed; Alt+Z closes the dialog. Tabs and menus are found by their names and
# captions on the program's map of shown controls.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_stock_example stockreports
(cd "$work" && "$SMOKE_BUILD/kontaro/stock/kontaro_stock_druga" "data/partner1/godina$year" temeljnice &&
  "$SMOKE_BUILD/kontaro/stock/kontaro_stock_druga" data/partner1/skupnepar primjer_naloga "$year") ||
  smoke_fail "the example's counter-lines and work order were not written"

kontaro_started

# A tab chosen by a click on its caption; the first click after a preview has
# gone may only bring the dialog to the front, so it is clicked again.
tab() {
  smoke_click_control "$main" "$1" tab
  sleep 0.3
  smoke_click_control "$main" "$1" tab
  sleep 0.5
}
smoke_click_control "$main" sbRobno
smoke_menu "$main" "Izvještaji" "Dnevnik skladišta"
opened "the stock report dialog"
smoke_find_control "$main" "Ispis skladišnih dokumenata" tab
smoke_find_control "$main" "Specifikacije dokumenata po kontima" tab
smoke_screenshot reports-journal-tab
request=$(area_colour)

# The journal: Alt+P ("Is&pis") makes the preview over the dialog, Ctrl+F4 closes it.
smoke_key alt+p
sleep 2
[ "$(area_colour)" != "$request" ] || smoke_fail "the journal's preview did not open"
smoke_screenshot reports-journal-preview
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$request" ] || smoke_fail "the journal's preview is still open after Ctrl+F4"

# The delivery note printed: its tab, the proposed number, the preview.
tab "Ispis skladišnih dokumenata"
smoke_screenshot reports-documents-tab
smoke_key alt+p
sleep 2
[ "$(area_colour)" != "$request" ] || smoke_fail "the delivery note's preview did not open"
smoke_screenshot reports-document-preview
smoke_key ctrl+F4
sleep 0.7

# The calculations' tab without a calculation: "Neispravan broj!", answered by Return.
tab "Ulazne kalkulacije"
smoke_screenshot reports-calculations-tab
smoke_key alt+p
smoke_wait_window "Kontaro" 5
smoke_key Return
smoke_wait_gone "Kontaro"

# A report of the tab $1 by Alt+P into its preview ($2 names the screenshot),
# closed by Ctrl+F4; the preview's title bar stands where the work area is
# empty above the dialog.
previewed() {
  local before
  tab "$1"
  smoke_screenshot "reports-$2-tab"
  before=$(smoke_pixel 640 80)
  smoke_key alt+p
  sleep 2
  [ "$(smoke_pixel 640 80)" != "$before" ] || smoke_fail "the preview of \"$1\" did not open"
  smoke_screenshot "reports-$2-preview"
  smoke_key ctrl+F4
  sleep 0.7
  [ "$(smoke_pixel 640 80)" = "$before" ] || smoke_fail "the preview of \"$1\" is still open after Ctrl+F4"
}

# The article cards by code: the order clicked on the tab, then the report.
tab "Kartice artikala"
smoke_click_control "$main" "šifri artikla"
previewed "Kartice artikala" cards
previewed "Prometi i salda kartica" turnovers
previewed "Temeljnice glavne knjige" recapitulation
previewed "Specifikacije temeljnica" specification
previewed "Specifikacije dokumenata po kontima" accounts
previewed "Popis artikala i usluga" articles
previewed "Stanje automatske zalihe robe" stock
# The receipts: the kind chosen in its list by the keyboard.
tab "Popisi skladišnih dokumenata"
smoke_click_control "$main" cbPopisdokDokument
sleep 0.5
smoke_key Down Return
sleep 0.5
previewed "Popisi skladišnih dokumenata" doclist
previewed "Radni nalozi" workorders
leave "the stock report dialog"

smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
