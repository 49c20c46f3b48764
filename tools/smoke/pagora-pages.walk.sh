# Pagora's pages worked by a person in the program itself: three pages added
# with the Add Page dialog, turned with the page turner's arrows and with
# Ctrl+Page Up and Down, the bar looked at in every view mode, the last page
# deleted and the deletion taken back with Ctrl+Z, and the program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir pages

smoke_start_display
pagora_start
pagora_new
smoke_wait_window "$frame"
sleep 0.5

# The page turner is the frame's bottom strip; its page group stands under
# the view's middle (the window's size is the program's own: 90 % of the
# 1280 x 1024 screen).
id=$(smoke_window_id "$frame")
eval "$(xdotool getwindowgeometry --shell "$id")"
smoke_log "frame at $X,$Y size ${WIDTH}x$HEIGHT"
# The bar's middle line, the first page number (the view, right of the
# vertical ruler, has its middle 25 pixels right of the frame's) and its arrows.
bar_y=$((HEIGHT - 12))
middle=$((WIDTH / 2 + 25))
back_x=$((middle - 22))
forward_x=$((middle + 23))
# (The region sums count from the geometry xdotool reports, which stands the
# menu bar's height lower than the window's corner the clicks count from.)
number() { smoke_region_sum "$frame" $((middle - 11)) $((bar_y - 28)) 22 14; }
click() { xdotool mousemove --window "$id" "$1" "$2" sleep 0.1 click 1; sleep 0.5; }

smoke_key alt+d a
smoke_wait_window "Add Page"
smoke_screenshot pages-add-dialog
smoke_type 3
smoke_key Return
smoke_wait_gone "Add Page"
smoke_wait_window "$frame"
sleep 0.5
smoke_screenshot pages-added
page2=$(number)

click $forward_x $bar_y
smoke_screenshot pages-forward
page3=$(number)
[ "$page3" != "$page2" ] || smoke_fail "the page turner's > showed no other page"
click $back_x $bar_y
[ "$(number)" = "$page2" ] || smoke_fail "the page turner's < did not go back to page 2"
click $back_x $bar_y
page1=$(number)
[ "$page1" != "$page2" ] || smoke_fail "the page turner's < did not reach page 1"

smoke_key ctrl+Next
sleep 0.4
[ "$(number)" = "$page2" ] || smoke_fail "Ctrl+Page Down did not turn to page 2"
smoke_key ctrl+Next ctrl+Next
sleep 0.4
page4=$(number)
smoke_key ctrl+Prior
sleep 0.4
[ "$(number)" = "$page3" ] || smoke_fail "Ctrl+Page Up did not turn back to page 3"

# The bar in each view mode, looked at in the screenshots.
for mode in 7:adjacent 8:separate 6:width 1:100 3:150 2:200 4:400 5:single; do
  smoke_key "ctrl+${mode%%:*}"
  sleep 0.6
  smoke_screenshot "pages-mode-${mode##*:}"
done

# The last page deleted, then put back with Ctrl+Z.
smoke_key ctrl+Next
sleep 0.4
[ "$(number)" = "$page4" ] || smoke_fail "Ctrl+Page Down did not reach page 4"
smoke_key alt+d d
smoke_wait_window "Delete Page"
smoke_key Return
sleep 0.5
smoke_screenshot pages-delete-question
smoke_key Return                              # the stories on it go too: OK
sleep 0.6
smoke_wait_window "$frame"
[ "$(number)" = "$page3" ] || smoke_fail "after Delete Page the view did not show page 3"
smoke_key ctrl+Next
sleep 0.4
[ "$(number)" = "$page3" ] || smoke_fail "a fourth page is still there after Delete Page"
smoke_key ctrl+z
sleep 0.6
smoke_key ctrl+Next
sleep 0.4
smoke_screenshot pages-undone
[ "$(number)" = "$page4" ] || smoke_fail "Ctrl+Z did not put page 4 back"

smoke_key alt+f x
sleep 1
smoke_alive pagora && smoke_key n             # the question whether to save: No
smoke_quit pagora 20
