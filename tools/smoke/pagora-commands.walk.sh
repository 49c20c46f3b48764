# Pagora's commands as a person meets them in the program itself: at 100 %
# the Draw a Box popup's style pictures opened from the keyboard and a style
# chosen with the arrows, the box drawn in it, Modify Box opened by Enter and
# left with Escape, each looked at, saved, and the program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir commands

smoke_start_display
smoke_layout hr
pagora_start

pagora_new_saved commands

smoke_key alt+v 1                           # 100 %
sleep 0.3
area() { smoke_region_sum "$frame" 380 280 260 200; }
empty=$(area)

smoke_key alt+o b                           # Draw a Box: its twelve style pictures
sleep 0.5
smoke_screenshot commands-box-styles
smoke_key Right Down Return                 # the next column's second row
sleep 0.3
smoke_drag "$frame" 400 300 600 450
sleep 0.5
smoke_screenshot commands-box-drawn
drawn=$(area)
[ "$drawn" != "$empty" ] || smoke_fail "no box was drawn with the style chosen by the keys"

smoke_key Return                            # Modify on the selected box
smoke_wait_window "Modify Box"
sleep 0.3
smoke_screenshot commands-modify-box
smoke_key Escape
smoke_wait_gone "Modify Box"
[ "$(area)" = "$drawn" ] || smoke_fail "Modify Box left with Escape changed the box"

smoke_key ctrl+s
sleep 1
! cmp -s "$work/User Documents/commands.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the box"
smoke_key alt+f x
smoke_quit pagora 20
