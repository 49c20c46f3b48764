# Kontaro's bookkeeping windows walked as a person with a Croatian keyboard,
# on a tree with two customers and a small ledger of both sides written by the
# subledger reports' helper: two accounts added to the chart; a customer
# invoice entered (its head, a debit line on the customers' account and a
# credit line that balances it) and left; the customers' journal previewed
# from its report dialog, which now holds the invoice; a cash item saved in
# the cash journal.
# Buttons, menus, fields and tabs are found by their names and captions on
# the program's map of shown controls; the middle of the screen shows whether
# a window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
example_bin="$SMOKE_BUILD/kontaro/subledger_reports/kontaro_subledger_reports_izvjestaji"
[ -x "$example_bin" ] || smoke_fail "the subledger reports' helper is not built ($example_bin)"
kontaro_prepare ledger
year=$(cd "$work/data/partner1" && ls -d godina* | head -1 | cut -c7-)
"$example_bin" primjer "$work/data/skupne" "$work/data/partner1/godina$year" || smoke_fail "the example data was not written"

on() { smoke_click_control "$main" "$1"; }

smoke_start_display
smoke_layout hr
cd "$work"
export HOME="$work"
export CUPS_SERVER="$work/no-print-server"
smoke_start kontaro "$kontaro_bin"
kontaro_login
empty=$(area_colour)

# The chart of accounts: class 1, and the customers' account 1200 and the
# sales account 1210 as analytic accounts under it; "Izlaz".
on sbSifrarnici
smoke_menu "$main" "Osnovni šifrarnici" "Kontni plan"
opened "the chart of accounts"
on bbUnos
smoke_type '1'
smoke_key Tab
smoke_type 'Imovina'
on bbSpremi
for account in '1200 Kupci u zemlji' '1210 Prihodi od prodaje'; do
  on bbUnos
  smoke_type "${account%% *}"
  smoke_key Tab
  smoke_type "${account#* }"
  smoke_click_control "$main" "Analitički konto" QRadioButton
  on bbSpremi
  sleep 0.5
done
smoke_screenshot chart
on bbIzlaz
emptied "the chart of accounts is still open after \"Izlaz\""

# The customer invoices ("Kupci" > "Dokumenti" > "Izlazni računi").
on sbKupci
smoke_menu "$main" "Dokumenti" "Izlazni računi"
opened "the customer invoices"
smoke_screenshot invoices
smoke_key alt+u
sleep 0.7
smoke_screenshot invoice-head
on dePartner
smoke_type '100'
on deIznos
smoke_type '1250,50'
smoke_key alt+s
sleep 0.7
smoke_screenshot invoice-lines
smoke_type '1200'
smoke_key Return
sleep 0.7
smoke_type '1210'
on dePotrazuje
smoke_type '1250,50'
sleep 0.3
smoke_screenshot invoice-line2
smoke_key alt+s
sleep 0.7
smoke_key alt+z   # the lines' "I&zlaz", open once they balance
sleep 0.7
smoke_screenshot invoice-saved
smoke_key alt+z
emptied "the customer invoices are still open: the invoice was not left"

# The customers' journal ("Kupci" > "Izvještaji" > "Dnevnik kupaca"): Alt+P previews it.
on sbKupci
smoke_menu "$main" "Izvještaji" "Dnevnik kupaca"
opened "the customers' report dialog"
dialog=$(area_colour)
smoke_key alt+p
sleep 2
[ "$(area_colour)" != "$dialog" ] || smoke_fail "the customers' journal did not preview"
smoke_screenshot journal-preview
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$dialog" ] || smoke_fail "the journal's preview is still open after Ctrl+F4"
leave "the customers' report dialog"
smoke_wait_window "$main" 5

# The cash journal ("Blagajna" > the first menu's first item): a receipt by
# Alt+U, typed through with Tab (cash desk 10, journal 1, its period, the
# date, the account, a description with Croatian letters, the amount) and
# saved by Alt+S; Alt+Z closes the window.
on sbBlagajna
smoke_menu "$main" "Blagajničko poslovanje" "Blagajnički dnevnik - uplatnice i isplatnice"
opened "the cash journal"
smoke_key alt+u
sleep 0.5
smoke_type '10'
smoke_key Tab
smoke_type '1'
smoke_key Tab
smoke_type "01.01.$year"
smoke_key Tab
smoke_type "31.01.$year"
smoke_key Tab Tab
smoke_type '1'
smoke_key Tab
smoke_type "15.01.$year"
smoke_key Tab
smoke_type '1200'
smoke_key Tab
smoke_type 'Uplata gotovine: čćžšđ'
smoke_key Tab
smoke_type '80,25'
smoke_key alt+s
sleep 0.7
smoke_screenshot cash-saved
leave "the cash journal"
smoke_wait_window "$main" 5
