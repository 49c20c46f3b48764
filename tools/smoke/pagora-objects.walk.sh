# Pagora's object edits worked by a person in the program itself: at 100 % a
# box drawn and coloured behind in the Color Palette (the swatch under the
# mouse looked at, a yellow cell clicked), Ctrl+Z taking the colour back and
# a second Ctrl+Z putting it back, the palette left with Escape changing
# nothing, Clear making the box transparent again, the right button's menu
# colouring it green, a second box drawn and coloured with a recent colour, both duplicated and the copies deleted with
# the Delete key, saved, and the program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir objects

palette="Color Background"
# Cells of the palette in its client pixels: the grid's cell of entry n lies
# at (4 + 12 * (n % 16), 20 + 12 * (n / 16)), the recent colours from (4, 2)
# 24 pixels apart, Clear at (148, 2)-(196, 18).
# pix TITLE X Y: a point of the window's own picture as #RRGGBB (import may
# answer 16 bits a channel).
pix() {
  local p id
  id=$(smoke_window_id "$1")
  [ -n "$id" ] || smoke_fail "no window \"$1\" to look at"
  p=$(import -window "$id" -crop "1x1+$2+$3" txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-F]*')
  p=${p#\#}
  if [ ${#p} -eq 12 ]; then echo "#${p:0:2}${p:4:2}${p:8:2}"; else echo "#$p"; fi
}
grid_x() { echo $((4 + 12 * ($1 % 16) + 5)); }
grid_y() { echo $((20 + 12 * ($1 / 16) + 5)); }
hover() { xdotool mousemove --window "$(smoke_window_id "$palette")" "$1" "$2"; sleep 0.4; }
pick() { smoke_click "$palette" "$1" "$2"; smoke_wait_gone "$palette"; smoke_wait_window "$frame"; sleep 0.3; }
# Objects > Color > Color Behind Object with the keys; on a busy machine the
# keys may outrun the menus, so it is asked once more when no palette came.
open_behind() {
  local i j
  for i in 1 2; do
    smoke_key alt+o c b
    for j in $(seq 50); do [ -n "$(smoke_window_id "$palette")" ] && break 2; sleep 0.1; done
    smoke_key Escape Escape Escape
    sleep 0.5
  done
  smoke_wait_window "$palette"
  sleep 0.3
}
inside() { pix "$frame" 350 290; }
second() { pix "$frame" 550 290; }

smoke_start_display
pagora_start

pagora_new_saved objects

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o b Return                    # Draw a Box, the first style
sleep 0.2
smoke_drag "$frame" 300 250 400 330
sleep 0.5
smoke_screenshot objects-drawn
blank=$(inside)
smoke_log "inside the new box: $blank"

open_behind
smoke_screenshot objects-palette
smoke_expect_title_buttons "$palette" close   # a dialog: only the close button
[ "$(pix "$palette" "$(grid_x 251)" "$(grid_y 251)")" = "#FFFF00" ] ||
  smoke_fail "the palette's cell 251 is not yellow"
[ "$(pix "$palette" 172 10)" = "#FFFFFF" ] || smoke_fail "no Clear cell for the colour behind"
hover "$(grid_x 35)" "$(grid_y 35)"
smoke_screenshot objects-palette-swatch
[ "$(pix "$palette" 75 80)" = "#DE6B31" ] || smoke_fail "no swatch of the cell under the mouse"
pick "$(grid_x 251)" "$(grid_y 251)"
smoke_screenshot objects-yellow
[ "$(inside)" = "#FFFF00" ] || smoke_fail "the box is $(inside) behind, not yellow"

smoke_key ctrl+z
sleep 0.5
[ "$(inside)" = "$blank" ] || smoke_fail "Ctrl+Z left the box $(inside)"
smoke_key ctrl+z
sleep 0.5
[ "$(inside)" = "#FFFF00" ] || smoke_fail "the second Ctrl+Z did not colour the box again"

open_behind
smoke_key Escape
smoke_wait_gone "$palette"
sleep 0.3
[ "$(inside)" = "#FFFF00" ] || smoke_fail "Escape in the palette changed the box"

open_behind
pick 172 10                                 # Clear
smoke_screenshot objects-cleared
[ "$(inside)" = "$blank" ] || smoke_fail "Clear left the box $(inside)"

# The right button's menu over the box offers the same command.
xdotool mousemove --window "$(smoke_window_id "$frame")" 350 290 sleep 0.1 click 3
sleep 0.5
smoke_click_control menu "Color Behind Object" item
smoke_wait_window "$palette"
sleep 0.3
pick "$(grid_x 250)" "$(grid_y 250)"
smoke_screenshot objects-green
[ "$(inside)" = "#00FF00" ] || smoke_fail "the context menu's Color Behind Object left the box $(inside)"
smoke_key ctrl+z
sleep 0.5
[ "$(inside)" = "$blank" ] || smoke_fail "Ctrl+Z left the box $(inside) after the context menu's colour"

# A second box coloured with the recent colour the yellow became (the green
# chosen last is first now, the yellow second).
smoke_key alt+o b Return
sleep 0.2
smoke_drag "$frame" 500 250 600 330
sleep 0.5
open_behind
[ "$(pix "$palette" 14 10)" = "#00FF00" ] || smoke_fail "the green is not the newest recent colour"
[ "$(pix "$palette" 38 10)" = "#FFFF00" ] || smoke_fail "the yellow is not the second recent colour"
pick 38 10
[ "$(second)" = "#FFFF00" ] || smoke_fail "the second box is $(second) behind, not yellow"

# Both boxes: a click on the first, a Shift-click on the second; Duplicate
# puts copies 200 twips right and down, the Delete key takes them away again.
area() { smoke_region_sum "$frame" 280 230 360 140; }
smoke_click "$frame" 350 252
xdotool mousemove --window "$(smoke_window_id "$frame")" 550 252 sleep 0.1 keydown shift click 1 keyup shift
sleep 0.4
two=$(area)
copy() { pix "$frame" 607 338; }           # inside the second box's copy only
smoke_key ctrl+d
sleep 0.5
smoke_screenshot objects-duplicated
[ "$(area)" != "$two" ] || smoke_fail "Duplicate made no copies"
[ "$(copy)" = "#FFFF00" ] || smoke_fail "the second box's copy is $(copy) behind, not yellow"
smoke_key Delete
sleep 0.5
smoke_screenshot objects-deleted
[ "$(copy)" != "#FFFF00" ] || smoke_fail "the Delete key took the copies nowhere"
[ "$(second)" = "#FFFF00" ] || smoke_fail "deleting the copies took the second box too"
smoke_key ctrl+z
sleep 0.5
smoke_screenshot objects-undeleted
[ "$(copy)" = "#FFFF00" ] || smoke_fail "Ctrl+Z did not bring the copies back"

smoke_key ctrl+s
sleep 1
! cmp -s "$work/User Documents/objects.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the boxes"
smoke_key alt+f x
smoke_quit pagora 20
