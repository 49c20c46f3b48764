# Pagora's select tool worked by a person in the program itself: at 100 %
# two boxes drawn, one clicked, the other Shift-clicked in, the pair dragged
# and the drag taken back with Ctrl+Z (and put back with a second one), one
# box's corner pulled larger, nudged with the arrow keys, Tab stepping to the
# next object, the right button's menu opened and closed, a box drawn and
# nudged at 400 %, saved, and the program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir selecting

smoke_start_display
pagora_start

pagora_new_saved selecting

click() { xdotool mousemove --window "$(smoke_window_id "$frame")" "$1" "$2" sleep 0.1 click 1; sleep 0.4; }
shift_click() {
  xdotool mousemove --window "$(smoke_window_id "$frame")" "$1" "$2" sleep 0.1 keydown shift click 1 keyup shift
  sleep 0.4
}
# What the area of the two boxes shows.
area() { smoke_region_sum "$frame" 260 210 520 260; }

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o b Return                    # Draw a Box, the first style
sleep 0.2
smoke_drag "$frame" 300 250 400 320
sleep 0.4
smoke_key alt+o b Return
sleep 0.2
smoke_drag "$frame" 500 250 600 320
sleep 0.4
smoke_screenshot selecting-drawn

click 350 285
smoke_screenshot selecting-one
one=$(area)
shift_click 550 285
smoke_screenshot selecting-two
two=$(area)
[ "$two" != "$one" ] || smoke_fail "Shift-click added nothing to the selection"

before=$(area)
smoke_drag "$frame" 350 285 410 325
sleep 0.4
smoke_screenshot selecting-dragged
dragged=$(area)
[ "$dragged" != "$before" ] || smoke_fail "the drag moved nothing"
smoke_key ctrl+z
sleep 0.5
smoke_screenshot selecting-undone
[ "$(area)" != "$dragged" ] || smoke_fail "Ctrl+Z did not take the move back"
smoke_key ctrl+z                            # Redo
sleep 0.5
[ "$(area)" = "$dragged" ] || smoke_fail "the second Ctrl+Z did not put the move back"

# One box alone (where the drag left it): a click beside the pages empties
# the selection (a click inside the pair's frame would keep both), a click on
# the box takes it alone; then its bottom-right handle pulled out.
click 120 400
click 410 325
resized_before=$(area)
smoke_drag "$frame" 463 363 520 420
sleep 0.4
smoke_screenshot selecting-resized
[ "$(area)" != "$resized_before" ] || smoke_fail "pulling the handle resized nothing"

nudged_before=$(area)
smoke_key Right Right Right Down
sleep 0.4
smoke_screenshot selecting-nudged
[ "$(area)" != "$nudged_before" ] || smoke_fail "the arrow keys nudged nothing"

tab_before=$(area)
smoke_key Tab
sleep 0.4
smoke_screenshot selecting-tab
[ "$(area)" != "$tab_before" ] || smoke_fail "Tab selected nothing else"

# The right button's menu over the first box, then Escape.
below() { smoke_region_sum "$frame" 420 300 220 250; }
menu_before=$(below)
xdotool mousemove --window "$(smoke_window_id "$frame")" 420 300 sleep 0.1 click 3
sleep 0.6
smoke_screenshot selecting-menu
[ "$(below)" != "$menu_before" ] || smoke_fail "no menu came up"
smoke_key Escape
sleep 0.5
smoke_wait_window "$frame"

smoke_key alt+v 4                           # 400 %
sleep 0.8
shown400=$(smoke_region_sum "$frame" 300 250 300 200)
smoke_key alt+o b Return                    # a box where 400 % shows the page
smoke_drag "$frame" 320 270 560 420
sleep 0.5
smoke_screenshot selecting-400
[ "$(smoke_region_sum "$frame" 300 250 300 200)" != "$shown400" ] || smoke_fail "no box was drawn at 400 %"
smoke_key Right Right
sleep 0.4
smoke_screenshot selecting-400-nudged
smoke_key alt+v 1
sleep 0.4

smoke_key ctrl+s
sleep 1
! cmp -s "$work/User Documents/selecting.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the boxes"
smoke_key alt+f x
smoke_quit pagora 20
