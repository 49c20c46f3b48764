# Pagora's text commands and format bar worked by a person in the program
# itself: a text box typed into at 100 %, its paragraph given the Headline
# style by Alt+3 and back by Alt+7, its words made bold by the bar's Bold
# button and a size typed into the bar's size field with Enter, a symbol
# chosen in Insert Symbol's grid and inserted, the bar looked at while the
# caret moves through text of two sizes, and the program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir textcmds

smoke_start_display
smoke_layout hr
pagora_start

pagora_new_saved textcmds

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o t                           # Add Text Box
sleep 0.2
smoke_drag "$frame" 300 250 800 400
box() { smoke_region_sum "$frame" 300 232 500 170; }
# What the format bar shows: the style list to the last spacing button.
bar() {
  local sx sy sw sh ex ey ew eh
  smoke_find_control "$frame" "id:1031"
  read -r sx sy sw sh _ <<<"$SMOKE_PLACE"
  smoke_find_control "$frame" "id:32935"
  read -r ex ey ew eh _ <<<"$SMOKE_PLACE"
  import -window root -crop "$((ex + ew - sx))x${sh}+${sx}+${sy}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
empty=$(smoke_settled box)
xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Big news today"
typed=$(smoke_changed "$empty" box)
smoke_screenshot textcmds-typed
shown=$(smoke_settled bar)

# The styles by their keys: Headline #1, then Body Copy #1 again.
smoke_key alt+3
headline=$(smoke_changed "$typed" box)
[ "$headline" != "$typed" ] || smoke_fail "Alt+3 did not restyle the paragraph"
[ "$(smoke_settled bar)" != "$shown" ] || smoke_fail "the bar did not show the Headline style"
smoke_screenshot textcmds-headline
smoke_key alt+7
smoke_shows "$typed" box || smoke_fail "Alt+7 did not give the paragraph its body style back"

# Bold by the bar's button over the whole text.
smoke_key ctrl+a
selected=$(smoke_changed "$typed" box)
smoke_click_control "$frame" "id:32925"
bold=$(smoke_changed "$selected" box)
[ "$bold" != "$selected" ] || smoke_fail "Bold on the bar changed nothing"
smoke_screenshot textcmds-bold

# A size typed into the bar's size field, applied by Enter.
smoke_click_control "$frame" "id:1038"
smoke_key End BackSpace BackSpace BackSpace BackSpace
smoke_type "20"
smoke_key Return
sized=$(smoke_changed "$bold" box)
[ "$sized" != "$bold" ] || smoke_fail "the size typed in the bar changed nothing"
smoke_screenshot textcmds-sized
# The focus went back to the text: typing goes on there.
smoke_key End
smoke_type " ok"
[ "$(smoke_changed "$sized" box)" != "$sized" ] || smoke_fail "Enter did not give the text the focus back"

# The first word made larger; the bar moving with the caret through both sizes.
smoke_key Home ctrl+shift+Right
smoke_click_control "$frame" "id:1038"
smoke_key End BackSpace BackSpace BackSpace BackSpace
smoke_type "36"
smoke_key Return
sleep 0.5
smoke_key Home Right
sizeBig=$(smoke_settled bar)
smoke_screenshot textcmds-caret-in-large
smoke_key End
sizeSmall=$(smoke_changed "$sizeBig" bar)
[ "$sizeSmall" != "$sizeBig" ] || smoke_fail "the bar shows the same size in words of two sizes"
smoke_screenshot textcmds-caret-in-small
smoke_key ctrl+a
mixed=$(smoke_changed "$sizeSmall" bar)
smoke_screenshot textcmds-mixed-sizes

# A symbol chosen in Insert Symbol's grid, inserted at the end.
smoke_key End
before=$(smoke_settled box)
smoke_key alt+t i s
smoke_wait_window "Insert Symbol"
smoke_find_control "Insert Symbol" "id:1176"
read -r gx gy gw gh _ <<<"$SMOKE_PLACE"
cw=$((gw / 16)) ch=$((gh / 14))
# The cell of "E" (69: row 2, column 5), the cells centred in the grid.
xdotool mousemove $((gx + (gw - 16 * cw) / 2 + 5 * cw + cw / 2)) $((gy + (gh - 14 * ch) / 2 + 2 * ch + ch / 2)) \
  sleep 0.05 click 1
sleep 0.5
smoke_screenshot textcmds-symbol-grid
smoke_click_control "Insert Symbol" "Insert"
smoke_wait_gone "Insert Symbol"
smoke_wait_window "$frame"
[ "$(smoke_changed "$before" box)" != "$before" ] || smoke_fail "Insert Symbol put nothing into the text"
smoke_screenshot textcmds-symbol-inserted

smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
[ "$(smoke_changed "$mixed" bar)" != "$mixed" ] || smoke_fail "the bar stayed alive after text editing ended"
smoke_screenshot textcmds-bar-off
smoke_key ctrl+s
smoke_file_changed "$work/User Documents/textcmds.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the text"
smoke_key alt+f x
smoke_quit pagora 20
