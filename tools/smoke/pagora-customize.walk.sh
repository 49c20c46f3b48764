# Customize Style Set worked by a person from the document's Change Style
# Set: the Font page's size typed and Bold clicked for Body Copy #1, the
# Paragraph tab clicked, a left indent typed and Center chosen, the Font tab
# again by Ctrl+Tab with its values kept; Save As under a new name, which Change Style
# Set then lists; Customize on that set again and Delete answered Yes, which
# takes the file and its list entry away. Screenshots of each step stay in
# the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir customize

smoke_start_display
pagora_start
pagora_new_saved customize
customize="Customize Style Set"
saved="$work/StyleSet/Walk Set.ss"

# click_tab OFFSET: a click on the tab control's row of tabs, OFFSET pixels
# from its left edge (the maps show the control, not its tabs).
click_tab() {
  local x y w h kind
  smoke_find_control "$customize" id:1039
  read -r x y w h kind <<<"$SMOKE_PLACE"
  xdotool mousemove $((x + $1)) $((y + 10)) sleep 0.05 click 1
  sleep 0.2
}

smoke_menu "$frame" Document "Change Style Set..."
smoke_wait_window "Change Style Set"
sleep 0.5
smoke_screenshot change-opened
smoke_click_control "Change Style Set" "Customize Style Set..."
smoke_wait_window "$customize"
sleep 0.5
smoke_screenshot customize-opened

# The Font page: 20 points and Bold.
smoke_click_control "$customize" id:1059
smoke_key ctrl+a
smoke_type 20
smoke_click_control "$customize" "Bold"
sleep 0.4
smoke_screenshot font-edited

# The Paragraph page: half an inch on the left, centred.
click_tab 76
smoke_find_control "$customize" "Justification"
sleep 0.4
smoke_screenshot paragraph-opened
smoke_click_control "$customize" id:1030
smoke_key ctrl+a
smoke_type 0.5
smoke_key Tab
smoke_click_control "$customize" "Center"
sleep 0.4
smoke_screenshot paragraph-edited

# Back on the Font page (Ctrl+Tab round the tabs) the values typed are still there.
smoke_key ctrl+Tab
smoke_find_control "$customize" "Bold"
sleep 0.4
smoke_screenshot font-again

# Save As under a new name: the set is written and Change Style Set lists it.
smoke_click_control "$customize" "Save As..."
smoke_wait_window "Save Style Set As"
sleep 0.3
smoke_screenshot save-as-opened
smoke_type "Walk Set"
smoke_key Return
smoke_wait_gone "Save Style Set As"
smoke_wait_gone "$customize"
smoke_wait_window "Change Style Set"
for i in $(seq 100); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || smoke_fail "Save As wrote no style-set file"
smoke_find_control "Change Style Set" "Walk Set"
sleep 0.5
smoke_screenshot change-after-save

# Delete the set just saved: its file and its list entry go.
smoke_click_control "Change Style Set" "Customize Style Set..."
smoke_wait_window "$customize"
sleep 0.3
smoke_screenshot customize-saved-set
smoke_click_control "$customize" "Delete"
smoke_wait_window "The Quirell Nesbrik"
sleep 0.3
smoke_screenshot delete-asked
smoke_click_control "The Quirell Nesbrik" "Yes"
smoke_wait_gone "$customize"
smoke_wait_window "Change Style Set"
for i in $(seq 100); do [ -e "$saved" ] || break; sleep 0.1; done
[ ! -e "$saved" ] || smoke_fail "Delete left the style-set file"
sleep 0.5
smoke_screenshot change-after-delete

smoke_click_control "Change Style Set" "Cancel"
smoke_wait_gone "Change Style Set"
smoke_wait_window "$frame"
smoke_key alt+f x
smoke_quit pagora 20
