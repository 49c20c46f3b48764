# Kontaro's bookkeeping windows walked as a person with a Croatian keyboard,
# on a tree with two customers and a small ledger of both sides written by the
# subledger reports' helper: two accounts added to the chart; a customer
# invoice entered (its head, a debit line on the customers' account and a
# credit line that balances it) and left; the customers' journal previewed
# from its report dialog, which now holds the invoice; a cash item saved in
# the cash journal.
# Kontaro's window fills the screen, so the points below are fixed places on a
# 1280 x 1024 screen.

kontaro_bin="$SMOKE_BUILD/kontaro/kontaro"
prepare_bin="$SMOKE_BUILD/kontaro/kontaro-prepare"
example_bin="$SMOKE_BUILD/kontaro/subledger_reports/kontaro_subledger_reports_izvjestaji"
[ -x "$kontaro_bin" ] || smoke_fail "Kontaro is not built ($kontaro_bin)"
[ -x "$example_bin" ] || smoke_fail "the subledger reports' helper is not built ($example_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-ledger-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT
"$prepare_bin" "$work" >"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 || smoke_fail "kontaro-prepare failed"
year=$(cd "$work/data/partner1" && ls -d godina* | head -1 | cut -c7-)
"$example_bin" primjer "$work/data/skupne" "$work/data/partner1/godina$year" || smoke_fail "the example data was not written"

main="Kontaro - knjigovodstvo"
at() { smoke_click_at "$1" "$2"; }
first_menu() { at 29 28; }
declare -A module=([Financijsko]=89 [Kupci]=126 [Blagajna]=203 [Sifrarnici]=507)

smoke_start_display
smoke_layout hr
cd "$work"
export HOME="$work"
export CUPS_SERVER="$work/no-print-server"
smoke_start kontaro "$kontaro_bin"
login="Identifikacija korisnika"
smoke_wait_window "$login" 20
smoke_key Tab
smoke_type 'korisnik'
smoke_key Return
smoke_wait_gone "$login"
smoke_wait_window "$main" 20
area_colour() { smoke_pixel 640 500; }
empty=$(area_colour)
opened() { sleep 1; [ "$(area_colour)" != "$empty" ] || smoke_fail "$1 did not open"; }
emptied() { sleep 0.7; [ "$(area_colour)" = "$empty" ] || smoke_fail "$1"; }
leave() { smoke_key alt+z; emptied "$1 is still open after Alt+Z"; }

# The chart of accounts: class 1, and the customers' account 1200 and the
# sales account 1210 as analytic accounts under it; "Izlaz".
at 52 "${module[Sifrarnici]}"
first_menu
at 67 91
opened "the chart of accounts"
at 142 742   # "Unos"
smoke_type '1'
smoke_key Tab
smoke_type 'Imovina'
at 398 742   # "Spremi"
for account in '1200 Kupci u zemlji' '1210 Prihodi od prodaje'; do
  at 142 742   # "Unos"
  smoke_type "${account%% *}"
  smoke_key Tab
  smoke_type "${account#* }"
  at 170 305   # "Analitički konto"
  at 398 742   # "Spremi"
  sleep 0.5
done
smoke_screenshot chart
at 590 742   # "Izlaz"
emptied "the chart of accounts is still open after \"Izlaz\""

# The customer invoices ("Kupci" > "Dokumenti" > "Izlazni računi").
at 52 "${module[Kupci]}"
at 140 27
at 200 47
opened "the customer invoices"
smoke_screenshot invoices
smoke_key alt+u
sleep 0.7
smoke_screenshot invoice-head
at 290 302   # "Kupac"
smoke_type '100'
at 310 398   # "Iznos"
smoke_type '1250,50'
smoke_key alt+s
sleep 0.7
smoke_screenshot invoice-lines
smoke_type '1200'
smoke_key Return
sleep 0.7
smoke_type '1210'
at 430 552   # "Potražuje"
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
at 52 "${module[Kupci]}"
at 203 27
at 240 47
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
at 52 "${module[Blagajna]}"
first_menu
at 150 47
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
