# Kontaro's price lists walked as a clerk with a Croatian keyboard:
# "Fakturiranje" > "Šifrarnici" > "Popis cjenika" with a list typed in
# Croatian letters and saved with "&Spremi"'s key, the same name in capitals
# refused ("Naziv već postoji") and dropped, the window closed with Ctrl+F4;
# "Cjenici artikala i usluga" in this firm without a warehouse: its notice, it
# closes itself, and the menu it came from opens the price lists again; the
# exit question answered. The program runs with glibc's heap checks, which
# turn a freed menu still at work (it crashed here) into a crash at once.
# Then warehouses and two articles are written into the firm (the stock tests'
# helper) and the program started again: the prices form under list 0 and
# warehouse 1 shows both articles; a margin typed for "Čavao" is saved with
# "&Spremi"'s key; the "only priced" filter shows it alone; list 1 (made
# above) shows none; there a price "12,5" typed for "Vijak" after Tab; back on
# list 0 the filter shows "Čavao" alone again, as stored. Closed by "I&zlaz".
# Buttons, menus, fields and tabs are found by their names and captions on
# the program's map of shown controls; the middle of the screen shows whether
# a window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
example_bin="$SMOKE_BUILD/kontaro/stock/kontaro_stock_druga"
[ -x "$example_bin" ] || smoke_fail "the stock tests' helper is not built ($example_bin)"
kontaro_prepare prices

invoicing() { smoke_click_control "$main" sbFakturiranje; }

smoke_start_display
smoke_layout hr
cd "$work"
heap_checks=()
debug_malloc=/usr/lib/x86_64-linux-gnu/libc_malloc_debug.so.0
[ -e "$debug_malloc" ] && heap_checks=(env LD_PRELOAD="$debug_malloc" MALLOC_CHECK_=3 MALLOC_PERTURB_=165)
smoke_start kontaro "${heap_checks[@]}" "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
invoicing
sleep 0.5
empty=$(area_colour)

# The price lists: "Unos" by its key, the name has the keyboard.
smoke_menu "$main" "Šifrarnici" "Popis cjenika"
opened "the price lists"
smoke_key alt+u
smoke_type 'Veleprodaja Đakovo'
smoke_key alt+s
sleep 0.8
smoke_key alt+u
smoke_type 'VELEPRODAJA ĐAKOVO'
smoke_key alt+s
refused "Obavijest"          # the same name in other letters
smoke_key alt+o
sleep 0.3
smoke_key ctrl+F4
emptied "the price lists are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The prices form without a warehouse says so and closes itself, twice; the
# menu works on.
for round in 1 2; do
  smoke_menu "$main" "Fakturiranje u veleprodaji" "Cjenici artikala i usluga"
  smoke_wait_window "Obavijest"
  smoke_key Return
  smoke_wait_gone "Obavijest"
  emptied "the prices form without a warehouse did not close itself"
done
smoke_menu "$main" "Šifrarnici" "Popis cjenika"
opened "the price lists after the prices form closed itself"
smoke_key ctrl+F4
emptied "the price lists are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The exit button and the exit question's "Kraj".
quit() {
  smoke_click_control "$main" sbKrajRada
  smoke_wait_window "Kontaro"
  smoke_key Return
  smoke_quit kontaro 15
}
quit

# The firm now has warehouses and articles.
year=$(cd data/partner1 && ls -d godina* | head -1 | cut -c7-)
"$example_bin" data/partner1 primjer "$year" || smoke_fail "the example data was not written"
smoke_start kontaro "${heap_checks[@]}" "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
invoicing
sleep 0.5

# The grid's rows: a row draws its cell lines; the first row's code "8" is Čavao's.
rows() {
  local n=0
  [[ "$(smoke_pixel 197 227)" == "#C0C0C0"* ]] && n=1
  [[ "$(smoke_pixel 197 245)" == "#C0C0C0"* ]] && n=2
  echo $n
}
first_is_cavao() { [[ "$(smoke_pixel 194 227)" != "#FFFFFF"* ]]; }
expect_rows() {
  local deadline=$((SECONDS + 5))
  while [ "$(rows)" != "$1" ]; do
    [ $SECONDS -lt $deadline ] || smoke_fail "$2: $(rows) rows shown, not $1"
    sleep 0.2
  done
}
table_page() { smoke_click_control "$main" "Tabelarni prikaz" tab; sleep 0.4; }
only_priced() { smoke_click_control "$main" cbSamoArtikliCijena; }

smoke_menu "$main" "Fakturiranje u veleprodaji" "Cjenici artikala i usluga"
opened "the prices form"
expect_rows 2 "list 0 in warehouse 1"
first_is_cavao || smoke_fail "the first row is not Čavao's"
smoke_key alt+i
smoke_type '25'
smoke_key alt+s
sleep 0.8
smoke_screenshot margin-saved
table_page
only_priced
expect_rows 1 "only priced articles of list 0"
first_is_cavao || smoke_fail "the priced article shown is not Čavao"
smoke_key alt+c Down
expect_rows 0 "only priced articles of list 1, which has none"
only_priced
expect_rows 2 "every article under list 1"
smoke_click_at 400 245   # a row of the grid
smoke_key alt+i Tab
smoke_type '12,5'
smoke_key alt+s
sleep 0.8
smoke_screenshot price-saved
table_page
only_priced
expect_rows 1 "only priced articles of list 1"
first_is_cavao && smoke_fail "list 1 shows Čavao instead of Vijak"
smoke_key alt+c Up
expect_rows 1 "only priced articles of list 0 again"
first_is_cavao || smoke_fail "list 0 lost Čavao's margin"
smoke_key alt+z
emptied "the prices form is still open after Alt+Z"
smoke_wait_window "$main" 5
quit
