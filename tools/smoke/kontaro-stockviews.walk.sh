# Kontaro's stock cards and journal ("Robno-mat." > "Robno knjigovodstvo")
# walked as a person with a Croatian keyboard, on the stock tests' example (a
# receipt of 10 at 5,00 and a delivery of 4 of article 7 "Vijak" in warehouse
# 1): the cards opened, the article found by typing, its card, turnover and
# automatic stock shown; the filter ticked (only the article with lines stays)
# and the other warehouse picked (none stays); closed by Alt+Z. The journal
# opened, its search by kind and number chosen and "otp;1" typed, "Promet
# dnevnika" asked and computed, the cards opened from it by "Kartice", both
# closed by Alt+Z. Controls and menus are found by their names and captions on
# the program's map of shown controls; the middle of the screen shows whether
# a window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_stock_example stockviews

views_menu() { smoke_click_control "$main" sbRobno; smoke_menu "$main" "Robno knjigovodstvo" "$1"; }

kontaro_started

# The cards: the search edit has the focus; "vij" finds "Vijak".
views_menu "Pregled robnih kartica"
opened "the stock cards"
smoke_screenshot cards
smoke_type 'vij'
sleep 0.7
smoke_screenshot cards-article
smoke_click_control "$main" cbSamoKarticePromet
sleep 0.7
smoke_screenshot cards-filtered
# The warehouse list opens; the arrow and Return take "3 Veleprodaja", where no article has lines.
smoke_click_control "$main" cbSkladiste
sleep 0.3
smoke_key Down Return
sleep 0.7
smoke_screenshot cards-other-warehouse
smoke_key alt+z
emptied "the stock cards are still open after Alt+Z"

# The journal: the search list opens, two steps down to "dokument;broj";
# "otp;1" finds the delivery note 1.
views_menu "Dnevnik robnog knjigovodstva"
opened "the stock journal"
smoke_screenshot journal
smoke_click_control "$main" cbTrazi
sleep 0.3
smoke_key Down Down Return
smoke_click_control "$main" edTrazi
smoke_type 'otp;1'
sleep 0.7
smoke_screenshot journal-found
# "Promet dnevnika" asks; Return takes its first button "Izračun".
smoke_click_control "$main" bbPrometDnevnika
smoke_wait_window "Kontaro"
smoke_screenshot journal-question
smoke_key Return
smoke_wait_gone "Kontaro"
sleep 0.7
smoke_screenshot journal-total
smoke_click_control "$main" bbKartice
sleep 1
smoke_screenshot journal-cards
smoke_key alt+z
sleep 0.5
still_open "the journal (the cards closed above it)"
smoke_key alt+z
emptied "the stock journal is still open after Alt+Z"

# The exit button and the exit question's "Kraj" (the default button).
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
