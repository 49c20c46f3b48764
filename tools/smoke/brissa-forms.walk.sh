# Brissa's working forms walked as a cashier, on the Croatian layout: the
# articles register searched as typed and switched to the name order, then
# the four input dialogs of the sale screen, each answered with the keys and
# the mouse as a person would; what each returns is read from its output.

demo="$SMOKE_BUILD/brissa/pos/brissa_pos_demo"
[ -x "$demo" ] || smoke_fail "the forms demo is not built ($demo)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-brissa-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

smoke_start_display
smoke_layout hr
log="$SMOKE_OUT/$SMOKE_WALK"
# The answer a dialog gave, the last line of its program's output.
answered() {
  local name=$1 wanted=$2 got
  got=$(tail -1 "$log-$name.log")
  [ "$got" = "$wanted" ] || smoke_fail "$name answered \"$got\", not \"$wanted\""
  smoke_log "$name answered \"$got\""
}

# The register: "12" searched in the code order, F2 and "š" in the name
# order, Tab out of the grid, F11's flash on the edit, Esc closes it all.
smoke_start register "$demo" register "$work"
smoke_wait_window "Artikli" 15
smoke_type 12
smoke_key F2
smoke_type š
smoke_key Tab F11
sleep 0.5
smoke_key Escape
smoke_quit register

# The search: "20" stands on 205, Enter chooses it.
smoke_start search "$demo" search "$work"
smoke_wait_window "Pretraživanje šifarnika artikli" 15
smoke_type 20
smoke_key Return
smoke_quit search
answered search 205

# The code entry: F2 hides it behind the search by name, Esc comes back to
# it with what was typed, "č" upper-cased and "*" ends it.
smoke_start code "$demo" code "$work"
smoke_wait_window "Unos šifre" 15
smoke_type 2
smoke_key F2
smoke_wait_window "Pretraživanje šifarnika artikli"
[ -z "$(smoke_window_id "Unos šifre")" ] || smoke_fail "the code entry stays shown under the search"
smoke_key Escape
smoke_wait_window "Unos šifre"
smoke_type 'č*'
smoke_quit code
answered code 12Č

# The keypad on a quantity of 5: "2" by the mouse, its page key turned to
# "Minus", OK by the mouse: 5 - 2.
smoke_start keypad "$demo" keypad "$work"
smoke_wait_window "Količina" 15
smoke_click_control "Količina" Btn2
smoke_click "Količina" 15 20   # the page key
smoke_click_control "Količina" OKBtn
smoke_quit keypad
answered keypad 3

# The card number: the text typed replaces the one given, Enter ends.
smoke_start card "$demo" card "$work"
smoke_wait_window "Kreditna kartica" 15
smoke_type 5555
smoke_key Return
smoke_quit card
answered card 5555
