# Ritmex walked as a person: start, each menu, each dialog opened and closed
# with the keys and with the mouse, quit. Points are pixels of the dialogs'
# templates (a dialog unit is 1.5 pixels across and 1.625 down).

ritmex_bin="$SMOKE_BUILD/ritmex/ritmex"
[ -x "$ritmex_bin" ] || smoke_fail "Ritmex is not built ($ritmex_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-ritmex-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

smoke_start_display
cd "$work"
RITMEX_CONFIG_DIR="$work" smoke_start ritmex "$ritmex_bin"
smoke_wait_window "Ritmex" 15

# Each menu opened with its access key and closed with Escape, then the
# first one with the mouse.
for key in f e b d r c h; do
  smoke_key "alt+$key"
  sleep 0.2
  smoke_key Escape Escape
done
smoke_click_control "Ritmex" "File" menu
sleep 0.2
smoke_key Escape Escape
smoke_wait_window "Ritmex"

# Dialogs opened by their menus and keys, closed with Escape.
smoke_dialog "Enter date" Escape -- smoke_key alt+b r d
smoke_dialog "Enter date" Escape -- smoke_key alt+b c 1
smoke_dialog "Enter date" Escape -- smoke_key alt+d o
smoke_dialog "Enter the month for copmatibility plot" Escape -- smoke_key alt+d c
smoke_dialog "Ritmex database" Escape -- smoke_key F2
smoke_dialog "Configuration" Escape -- smoke_key alt+f c
smoke_dialog "Biorhythm report" Escape -- smoke_key F11
smoke_dialog "Compatibility report" Escape -- smoke_key F12
smoke_dialog "Good days:" Escape -- smoke_key alt+r g
smoke_dialog "Printing Biorhythm cycles" Escape -- smoke_key F3
smoke_dialog "About" Escape -- smoke_key alt+h a

# The same with the mouse: the close button, Cancel, Close, Credits and OK.
smoke_key alt+b r d
smoke_wait_window "Enter date"
smoke_close "Enter date"
smoke_wait_gone "Enter date"
smoke_key alt+b r d
smoke_wait_window "Enter date"
smoke_click_control "Enter date" "Cancel"
smoke_wait_gone "Enter date"
# An accelerator right after a dialog closed with the mouse reaches the main window.
smoke_key F2
smoke_wait_window "Ritmex database"
smoke_click_control "Ritmex database" "Close"
smoke_wait_gone "Ritmex database"
smoke_key alt+f c
smoke_wait_window "Configuration"
smoke_expect_title_buttons "Configuration" close   # a dialog: only the close button
smoke_click_control "Configuration" "Cancel"
smoke_wait_gone "Configuration"
smoke_key alt+h a
smoke_wait_window "About"
# The main window's title bar clicked while About is up: About keeps the
# keyboard, and the menu keys open no second About over it.
smoke_modal_holds "Ritmex" "About" -- smoke_key alt+h a
smoke_click_control "About" "Credits"
smoke_wait_window "Credits"
smoke_click_control "Credits" "OK"
smoke_wait_gone "Credits"
smoke_wait_window "About"
smoke_click_control "About" "OK"
smoke_wait_gone "About"

# A person typed into the persons base with the keyboard, then picked.
smoke_key F2
smoke_wait_window "Ritmex database"
smoke_key alt+a
smoke_wait_window "Enter personal data"
smoke_type "Ana"
smoke_key Tab Down Down Down Down Tab
smoke_type "8"
smoke_key Tab
smoke_type "1969"
smoke_key Return
smoke_wait_gone "Enter personal data"
smoke_wait_window "Ritmex database"
smoke_key alt+c   # Close (Return would press Add, which has the focus)
smoke_wait_gone "Ritmex database"
smoke_dialog "Select person" Escape -- smoke_key F4

# Quit: File, Exit; "No !" keeps the program, then Yes ends it.
smoke_key alt+f x
smoke_wait_window "Quit Ritmex"
smoke_expect_title_buttons "Quit Ritmex" close
smoke_key n
smoke_wait_gone "Quit Ritmex"
smoke_key alt+f x
smoke_wait_window "Quit Ritmex"
smoke_key Return
smoke_quit ritmex
