# Pagora's rulers worked by a person in the program itself: the two ruler
# bars looked at in every display mode (two adjacent pages, two separate
# pages, single page, page width, 100 %, 200 %) in inches; each bar shows a
# white ruler face over the page. A text box typed into brings the text
# ruler over it; the mouse goes over the view and out of it. Screenshots of
# each step stay in the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir rulers

smoke_start_display
pagora_start
pagora_new_saved rulers

# The top bar's band over the left page and the left bar's band down it.
top_bar() { smoke_region_sum "$frame" 0 60 1000 24; }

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
# The mouse over the view and out of it again: the bar as before.
xdotool mousemove --window "$(smoke_window_id "$frame")" 600 600 sleep 0.5
xdotool mousemove 0 0 sleep 0.6
smoke_screenshot rulers-mouse-out
smoke_check_alive
smoke_key Escape
smoke_key ctrl+s
sleep 0.5
smoke_key alt+f x
smoke_quit pagora 20
