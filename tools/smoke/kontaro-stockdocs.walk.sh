# Kontaro's stock documents ("Robno-mat." > "Skladišni dokumenti") walked as a
# person with a Croatian keyboard, on the stock tests' example tree: the
# stock-taking surpluses opened, a head entered with Alt+U and saved, an item
# typed (article, quantity, price) and saved with Return, which starts the
# next; that one cancelled, the items left by Alt+P for the counter-lines,
# a debit and a credit line typed and saved with Return, the panel left by
# Alt+Z once balanced, the surplus reversed by "Storniraj" (its question and
# closing message answered) and the window closed by Alt+Z.
# Buttons and menus are found by their names and captions on the program's map
# of shown controls.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_stock_example stockdocs

kontaro_started

# The goods module, its "Skladišni dokumenti" menu, "&3. Inventurni viškovi".
smoke_click_control "$main" sbRobno
smoke_click_control "$main" "Skladišni dokumenti" menu
smoke_screenshot docs-menu
smoke_click_control menu "3. Inventurni viškovi" item
opened "the surpluses window"
smoke_screenshot docs-browse

# A head: Alt+U, the description typed with Croatian letters, Alt+S; the
# first item opens at once with the article's edit focused.
smoke_key alt+u
sleep 0.5
smoke_key Tab Tab
smoke_type 'Višak čavala'
smoke_screenshot docs-head
smoke_key alt+s
sleep 1
smoke_type '8'
smoke_key Tab
smoke_type '3'
smoke_key Tab
smoke_type '4,5'
smoke_screenshot docs-item
smoke_key Return
sleep 1
smoke_screenshot docs-next-item
smoke_key alt+o
sleep 0.5

# The counter-lines: the first opens at once with the account focused; each
# line saved with Return opens the next; the exit waits for the balance.
smoke_key alt+p
sleep 1
smoke_type '7100'
smoke_key Tab
smoke_type '13,5'
smoke_key Return
sleep 1
smoke_type '6600'
smoke_key Tab Tab
smoke_type '13,5'
smoke_screenshot docs-counter-lines
smoke_key Return
sleep 1
smoke_key alt+o
sleep 0.5
smoke_key alt+z
sleep 0.7
smoke_screenshot docs-left

# "Storniraj": the question answered "Storniraj", the closing message "OK".
smoke_click_control "$main" bbStorniraj
smoke_wait_window "Kontaro"
smoke_click_control "Kontaro" "Storniraj" button
smoke_wait_window "Obavijest"
smoke_screenshot docs-reversed
smoke_key Return
sleep 0.7
smoke_key alt+z
emptied "the surpluses window is still open after Alt+Z"

# The exit button and the exit question's "Kraj" (the default button).
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
