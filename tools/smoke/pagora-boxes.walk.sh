# Pagora's boxes moved and sized by a person in the program itself: at 100 %
# a box drawn, dragged by its middle to a new place, its bottom-right handle
# dragged out, nudged three pixels with the arrow keys, saved, and the
# program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir boxes

# row_black Y X0 X1: the first x from X0 to X1 on the frame's row Y that shows black (empty when none).
row_black() {
  local y=$1 x0=$2 x1=$3 id X Y WIDTH HEIGHT SCREEN WINDOW pixels
  id=$(smoke_window_id "$frame")
  eval "$(xdotool getwindowgeometry --shell "$id")"
  pixels=$(import -window root -crop "$((x1 - x0))x1+$((X + x0))+$((Y + y))" txt:- 2>/dev/null || true)
  awk -v x0="$x0" '/#000000/ { split($1, p, /[,:]/); print p[1] + x0; exit }' <<<"$pixels"
}
# near A B: A lies within 2 pixels of B.
near() { [ -n "$1" ] && [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }

smoke_start_display
pagora_start

pagora_new_saved boxes

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o b Return                    # Draw a Box, the first style
smoke_drag "$frame" 400 300 600 450
sleep 0.5
smoke_screenshot boxes-drawn
left=$(row_black 330 380 420)
[ -n "$left" ] || smoke_fail "no box was drawn"
smoke_log "the box's left edge at x $left"

# Pressed inside and dragged 50 across and 40 down: the box goes along.
smoke_drag "$frame" 500 330 550 370
sleep 0.5
smoke_screenshot boxes-moved
moved=$(row_black 380 $((left + 30)) $((left + 80)))
near "$moved" $((left + 50)) || smoke_fail "the dragged box's left edge is at x ${moved:-nowhere}, not $((left + 50))"
[ -z "$(row_black 330 $((left - 10)) $((left + 20)))" ] || smoke_fail "the box is still drawn where it was"

# Its bottom-right handle (just outside the corner) dragged 50 across and 30 down.
right=$(row_black 380 $((moved + 150)) $((moved + 260)))
[ -n "$right" ] || smoke_fail "the moved box has no right edge on row 380"
bottom=$((450 + 40))
smoke_drag "$frame" $((right + 3)) $((bottom + 3)) $((right + 53)) $((bottom + 33))
sleep 0.5
smoke_screenshot boxes-resized
wider=$(row_black 380 $((right + 20)) $((right + 90)))
near "$wider" $((right + 50)) || smoke_fail "the resized box's right edge is at x ${wider:-nowhere}, not $((right + 50))"
near "$(row_black 380 $((moved - 10)) $((moved + 20)))" "$moved" || smoke_fail "resizing moved the box's left edge"

# Three nudges to the right.
smoke_key Right Right Right
sleep 0.5
smoke_screenshot boxes-nudged
nudged=$(row_black 380 $((moved - 10)) $((moved + 20)))
near "$nudged" $((moved + 3)) || smoke_fail "after three nudges the left edge is at x ${nudged:-nowhere}, not $((moved + 3))"

smoke_key ctrl+s
sleep 1
! cmp -s "$work/User Documents/boxes.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the box"
smoke_key alt+f x
smoke_quit pagora 20
