# Pagora's rulers worked by a person in the program itself: the two ruler
# bars looked at in every display mode (two adjacent pages, two separate
# pages, single page, page width, 100 %, 200 %) in inches; each bar shows a
# white ruler face over the page. A text box typed into brings the text
# ruler over it; the Tabs dialog, opened from the Text menu while the text is
# edited, sets a right and a centred stop by typing and clicking, and the
# text ruler shows them after OK; the mouse goes over the view and out of it.
# Preferences switch the rulers to centimetres, and a drag from the corner
# where the rulers meet puts both guides on the page. Screenshots of each
# step stay in the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir rulers

smoke_start_display
pagora_start
pagora_new_saved rulers

# The top bar's band over the left page and the left bar's band down it.
top_bar() { smoke_region_sum "$frame" 0 60 1000 24; }
# The whole of the top ruler bar, with the text ruler's markers at its foot.
ruler_bar() {
  smoke_find_control "$frame" "$1"
  local x y w h kind
  read -r x y w h kind <<<"$SMOKE_PLACE"
  import -window root -crop "${w}x${h}+${x}+${y}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

for mode in ctrl+7 ctrl+8 ctrl+5 ctrl+6 ctrl+1 ctrl+2; do
  smoke_key "$mode"
  sleep 0.6
  smoke_check_alive
  smoke_screenshot "rulers-${mode/+/-}"
done

# A text box drawn and typed into at 100 %: the text ruler comes over it in
# the top bar, and goes when the pointer is taken again.
smoke_key ctrl+1
sleep 0.4
smoke_key alt+o t                           # Add Text Box
sleep 0.2
smoke_drag "$frame" 300 250 800 400
plain=$(smoke_settled top_bar)
xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Ruled text"
with_text=$(smoke_changed "$plain" top_bar)
[ "$with_text" != "$plain" ] || smoke_fail "no text ruler came over the edited box"
smoke_screenshot rulers-text-ruler

# Two stops of different types set in the Tabs dialog, typed and clicked.
smoke_menu "$frame" Text "Tabs..."
smoke_wait_window Tabs
smoke_expect_title_buttons Tabs close   # a modal dialog: only the close button
no_stops=$(smoke_settled ruler_bar id:1112)
smoke_type "1.5"
smoke_click_control Tabs Right
smoke_click_control Tabs Set
smoke_type "3"
smoke_click_control Tabs Centered
smoke_click_control Tabs Set
smoke_screenshot rulers-tabs-dialog
smoke_click_control Tabs OK
smoke_wait_gone Tabs
with_stops=$(smoke_changed "$no_stops" ruler_bar id:1112)
[ "$with_stops" != "$no_stops" ] || smoke_fail "the text ruler shows no new stops"
smoke_screenshot rulers-text-ruler-stops
# The mouse over the view and out of it again: the bar as before.
xdotool mousemove --window "$(smoke_window_id "$frame")" 600 600 sleep 0.5
xdotool mousemove 0 0 sleep 0.6
smoke_screenshot rulers-mouse-out
smoke_check_alive
smoke_key Escape

# Centimetres chosen in Preferences: the rulers measure in them.
inches=$(smoke_settled ruler_bar id:1110)
smoke_menu "$frame" File "Preferences..."
smoke_wait_window Preferences
smoke_click_control Preferences Centimeters
smoke_click_control Preferences OK
smoke_wait_gone Preferences
metric=$(smoke_changed "$inches" ruler_bar id:1110)
[ "$metric" != "$inches" ] || smoke_fail "the rulers did not change to centimetres"
smoke_screenshot rulers-centimetres

# From the corner where the rulers meet into the page: both guides go there.
page_part() { smoke_region_sum "$frame" 180 150 700 500; }
before_guides=$(smoke_settled page_part)
smoke_find_control "$frame" id:272
read -r bar_x bar_y bar_w bar_h _ <<<"$SMOKE_PLACE"
smoke_find_control "$frame" id:59648
read -r view_x view_y _ <<<"$SMOKE_PLACE"
xdotool mousemove $((bar_x + 20)) $((bar_y + bar_h / 2)) sleep 0.1 mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove $((bar_x + 20 + (view_x + 400 - bar_x - 20) * step / 5)) \
    $((bar_y + bar_h / 2 + (view_y + 300 - bar_y - bar_h / 2) * step / 5)) sleep 0.05
done
xdotool mouseup 1
moved=$(smoke_changed "$before_guides" page_part)
[ "$moved" != "$before_guides" ] || smoke_fail "the corner's drag put no guides on the page"
smoke_screenshot rulers-corner-guides
smoke_check_alive
smoke_key ctrl+s
sleep 0.5
smoke_key alt+f x
smoke_quit pagora 20
