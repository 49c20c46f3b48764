# Brissa's data-aware edits walked as a person on the Croatian layout: a new
# article code created after its question, its name, a tariff picked from the
# combo's list opened on a partial number, a price and a percentage whose
# result is computed; what the register holds at the end is its output.

demo="$SMOKE_BUILD/brissa/pos/brissa_edits_demo"
[ -x "$demo" ] || smoke_fail "the edits demo is not built ($demo)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-brissa-edits-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

smoke_start_display
smoke_layout hr
log="$SMOKE_OUT/$SMOKE_WALK"

smoke_start edits "$demo" "$work"
smoke_wait_window "Unos artikala" 15
smoke_type 45
smoke_key Return
smoke_wait_window "Šifra artikla"
smoke_key Return
sleep 0.5
smoke_type Jogurt
smoke_key Return
smoke_type 1
smoke_key F4
sleep 0.3
smoke_key Down Return Return
smoke_type 200
smoke_key Return
smoke_type 15
smoke_key Return
sleep 0.3
smoke_key Escape
smoke_quit edits
got=$(tail -1 "$log-edits.log")
[ "$got" = "45 Jogurt 1 30" ] || smoke_fail "the register holds \"$got\", not \"45 Jogurt 1 30\""
smoke_log "the register holds \"$got\""
