# Kontaro's automatic stock ("Robno-mat." > "Automatska stanja") walked as a
# person with a Croatian keyboard, on a tree with two warehouses, two articles
# and a receipt and a delivery written by the stock tests' helper: the view
# opened, an article searched with Croatian letters, closed by Alt+Z; the
# rebuild run from its window (the question, the final message) and closed;
# the view opened again, its on-stock filter ticked, "Brisanje evidencije"
# asked and refused; the carry-over refused for a firm with one year.
# Buttons, menus, fields and tabs are found by their names and captions on
# the program's map of shown controls; the middle of the screen shows whether
# a window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_stock_example stock

# "Automatska stanja" of the goods menu and its three items.
stock_menu() { smoke_click_control "$main" sbRobno; smoke_menu "$main" "Automatska stanja" "$1"; }

kontaro_started

# The windows open inside the main window: they are seen by the work area they cover.
# The view: a search typed with Croatian letters (the search edit has the focus), Alt+Z.
stock_menu "Pregled automatskih stanja zaliha robe"
opened "the stock view"
smoke_screenshot view
smoke_type 'čav'
sleep 0.5
smoke_screenshot view-search
smoke_key alt+z
emptied "the stock view is still open after Alt+Z"

# The rebuild: "Usklađivanje" (the default button) asks, Tab and Return take
# its second button "Usklađivanje", the final message is answered; Alt+Z.
stock_menu "Usklađivanje evidencije stanja sa stanjem na karticama"
opened "the rebuild window"
smoke_screenshot rebuild
smoke_key Return
smoke_wait_window "Upozorenje"
smoke_key Tab Return
smoke_wait_window "Obavijest"
smoke_screenshot rebuild-done
smoke_key Return
smoke_wait_gone "Obavijest"
smoke_key alt+z
emptied "the rebuild window is still open after Alt+Z"

# The view again: the rebuilt stock of the first warehouse (6 at 5,00); the
# on-stock filter ticked; "Brisanje evidencije" asked and refused with Return
# ("Prekid", the first button).
stock_menu "Pregled automatskih stanja zaliha robe"
opened "the stock view"
smoke_screenshot view-rebuilt
smoke_click_control "$main" cbSamoKarticePromet
sleep 0.5
smoke_screenshot view-filtered
smoke_click_control "$main" bbBrisanje
smoke_wait_window "Brisanje evidencije"
smoke_key Return
smoke_wait_gone "Brisanje evidencije"
smoke_key alt+z
emptied "the stock view is still open after Alt+Z"

# The carry-over: a firm with one year has none to offer; "Prijenos" (the
# default) says so, Return answers it; Alt+Z.
stock_menu "Automatsko početno stanje"
opened "the carry-over window"
smoke_screenshot carry
smoke_key Return
smoke_wait_window "Upozorenje"
smoke_key Return
smoke_wait_gone "Upozorenje"
smoke_key alt+z
emptied "the carry-over window is still open after Alt+Z"

# The exit button and the exit question's "Kraj" (the default button).
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
