# Kontaro's purchase-price calculations and work orders ("Robno-mat." >
# "Robno knjigovodstvo" > "Ulazne kalkulacije", "Radni nalozi" > "Pregled
# radnih naloga") walked as a person with a Croatian keyboard, on a tree with
# two articles written by the stock tests' helper: a calculation head typed
# and refused for its supplier 0, given a supplier and saved; an item typed
# (article, quantity, price, margin rate) and saved with Enter into the price
# list; the items left, the window closed by Alt+Z; a work order's subject and
# description typed with Croatian letters and saved; the window closed.
# Buttons, menus and tabs are found by their names and captions on the
# program's map of shown controls; the middle of the screen shows whether a
# window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_stock_example calc

goods() { smoke_click_control "$main" sbRobno; }

kontaro_started

# "Robno knjigovodstvo", its fourth item "Ulazne kalkulacije".
goods
smoke_click_control "$main" "Robno knjigovodstvo" menu
smoke_screenshot goods-menu
smoke_click_control menu "Ulazne kalkulacije" item
opened "the calculations window"
smoke_screenshot calc
# "Unos" (Alt+U): a new head, the number focused; the supplier is 0.
smoke_key alt+u
sleep 0.5
smoke_screenshot calc-head
# "Spremi" (Alt+S) refuses supplier 0.
smoke_key alt+s
smoke_wait_window "Obavijest"
smoke_screenshot calc-supplier
smoke_key Return
smoke_wait_gone "Obavijest"
# The supplier field is focused: the firm's own partner 1 is in the register.
smoke_key ctrl+a
smoke_type '1'
smoke_key alt+s
sleep 1
smoke_screenshot calc-item
# A new item: the article code is focused; article 7, quantity 2, price 100, margin rate 20.
# A kuna calculation hides the foreign price: Tab goes from the quantity to the price,
# then over the discount and the four costs (rate and amount each) to the margin rate.
smoke_type '7'
smoke_key Tab
smoke_type '2'
smoke_key Tab
smoke_type '100'
smoke_key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
smoke_type '20'
smoke_key Tab
sleep 0.3
smoke_screenshot calc-typed
# Enter presses "Sljedeći": saved, the next item starts; "Odustani" (Alt+O), then the items' "Izlaz" (Alt+Z).
smoke_key Return
sleep 1
smoke_screenshot calc-next
smoke_key alt+o
sleep 0.5
smoke_key alt+z
sleep 0.5
smoke_screenshot calc-browse
smoke_key alt+z
emptied "the calculations window is still open after Alt+Z"

# "Radni nalozi" > "Pregled radnih naloga".
goods
smoke_menu "$main" "Radni nalozi" "Pregled radnih naloga"
opened "the work orders window"
smoke_screenshot orders
smoke_key alt+u
sleep 0.5
smoke_screenshot orders-new
# From the date over the partner and the reference to the subject, then the description.
smoke_key Tab Tab Tab
smoke_type 'RN-čćž'
smoke_key Tab
smoke_type 'Popravak pumpe, Đakovo'
smoke_key alt+s
sleep 1
smoke_screenshot orders-saved
smoke_key alt+z
emptied "the work orders window is still open after Alt+Z"

# The exit button and the exit question's "Kraj" (the default button).
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
