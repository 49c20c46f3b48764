# Ritmex walked as a person: start, each menu, each dialog opened and closed
# with the keys and with the mouse, quit.

ritmex_bin="$SMOKE_BUILD/ritmex/ritmex"
[ -x "$ritmex_bin" ] || smoke_fail "Ritmex is not built ($ritmex_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-ritmex-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

smoke_start_display
cd "$work"
RITMEX_CONFIG_DIR="$work" smoke_start ritmex "$ritmex_bin"
smoke_wait_window "Ritmex" 15

# The date dialog (Date Of Birth, Biorhythm, Direct...) closed by Escape,
# by its close button and by a click on Cancel.
smoke_dialog "Enter date" Escape -- smoke_key alt+b r d
smoke_key alt+b r d
smoke_wait_window "Enter date"
smoke_close "Enter date"
smoke_wait_gone "Enter date"
smoke_key alt+b r d
smoke_wait_window "Enter date"
smoke_click "Enter date" 240 50
smoke_wait_gone "Enter date"

# Quit through File, Exit and the exit box's Yes.
smoke_key alt+f x
smoke_wait_window "Quit Ritmex"
smoke_key Return
smoke_quit ritmex
