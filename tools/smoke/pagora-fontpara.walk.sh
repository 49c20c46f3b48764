# The Font, Paragraph Settings and Align dialogs worked by a person in the
# program itself: a text box drawn and typed in, its text selected, Text >
# Font opened with Ctrl+T, the size typed and Bold clicked while the sample
# is looked at, OK changes the box and Ctrl+Z takes it back; Text >
# Paragraph with a left indent typed, a hanging first line, Center and
# Double looked at in the preview, OK moves the text; a box drawn beside the
# text box, both selected, Objects > Align with OK greyed until Tops is
# chosen. Screenshots of each step stay in the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir fontpara

smoke_start_display
pagora_start
pagora_new_saved fontpara

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o t                           # Add Text Box
sleep 0.2
smoke_drag "$frame" 200 200 760 420
box() { smoke_region_sum "$frame" 200 182 560 238; }
empty=$(smoke_settled box)
xdotool mousemove --window "$(smoke_window_id "$frame")" 220 220 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Sample words for the font and paragraph dialogs of the program."
typed=$(smoke_changed "$empty" box)
smoke_key ctrl+a
sleep 0.3
selected=$(smoke_settled box)

# Font: 20 points and Bold, the sample looked at after each.
smoke_key ctrl+t
smoke_wait_window "Font"
sleep 0.5
smoke_screenshot font-opened
smoke_key alt+s                             # the Size field
smoke_key ctrl+a
smoke_type 20
smoke_key Tab
sleep 0.4
smoke_screenshot font-size
smoke_click_control "Font" "Bold"
sleep 0.4
smoke_screenshot font-bold
smoke_click_control "Font" "Italic"
sleep 0.4
smoke_screenshot font-italic
smoke_click_control "Font" "All Caps"
sleep 0.4
smoke_screenshot font-caps
smoke_click_control "Font" "Italic"
smoke_click_control "Font" "All Caps"
sleep 0.3
smoke_click_control "Font" OK button
smoke_wait_gone "Font"
smoke_wait_window "$frame"
bold=$(smoke_changed "$selected" box)
smoke_screenshot font-applied
[ "$bold" != "$selected" ] || smoke_fail "OK in Font changed nothing in the box"
smoke_key ctrl+z
sleep 0.5
undone=$(smoke_settled box)
smoke_screenshot font-undone
[ "$undone" != "$bold" ] || smoke_fail "Undo did not take the font back"

# Paragraph Settings: a left indent of 1 inch with a hanging first line.
smoke_menu "$frame" Text "Paragraph..."
smoke_wait_window "Paragraph Settings"
sleep 0.5
smoke_screenshot paragraph-opened
smoke_key alt+e                             # Left
smoke_key ctrl+a
smoke_type 1
smoke_key alt+t                             # First Line
smoke_key ctrl+a
smoke_key minus
smoke_type 0.5
smoke_key Tab
sleep 0.4
smoke_screenshot paragraph-indents
smoke_click_control "Paragraph Settings" "Center"
sleep 0.4
smoke_screenshot paragraph-centred
smoke_click_control "Paragraph Settings" "Double"
sleep 0.4
smoke_screenshot paragraph-double
smoke_click_control "Paragraph Settings" "Left"
smoke_click_control "Paragraph Settings" "Single"
sleep 0.4
smoke_screenshot paragraph-chosen
smoke_click_control "Paragraph Settings" OK button
smoke_wait_gone "Paragraph Settings"
smoke_wait_window "$frame"
indented=$(smoke_changed "$undone" box)
smoke_screenshot paragraph-applied
[ "$indented" != "$undone" ] || smoke_fail "OK in Paragraph Settings changed nothing in the box"

# Align: a box beside the text box, both selected, their tops lined up.
smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
smoke_key alt+o b Return                    # Draw a Box, the first style
sleep 0.5
smoke_drag "$frame" 420 620 620 780
sleep 0.5
smoke_screenshot box-drawn
smoke_key ctrl+a                            # Select All
sleep 0.3
smoke_menu "$frame" Objects "Align..."
smoke_wait_window "Align"
sleep 0.4
smoke_screenshot align-opened
smoke_fresh_maps
smoke_maps | awk -F'\t' '$1 == "Align" && $4 == "OK" && $0 ~ /disabled/ { found = 1 } END { exit !found }' ||
  smoke_log "OK's greyed state is not in the window map"
smoke_click_control "Align" "Tops"
sleep 0.3
smoke_screenshot align-chosen
smoke_click_control "Align" OK button
smoke_wait_gone "Align"
smoke_wait_window "$frame"
sleep 0.5
smoke_screenshot aligned

smoke_key ctrl+s
sleep 1
smoke_key alt+f x
smoke_quit pagora 20
