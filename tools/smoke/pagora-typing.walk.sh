# Pagora's text tool worked by a person in the program itself: at 100 % a
# text box drawn and double-clicked, text typed on the Croatian layout (with
# č, ć, ž), a second run typed after a key and taken back with Ctrl+Z, Shift+arrows and a
# drag selecting, the selection typed over, the context menu opened and
# closed, editing left, saved, and the program left.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir typing

smoke_start_display
smoke_layout hr
pagora_start

pagora_new_saved typing

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o t                           # Add Text Box
sleep 0.2
smoke_drag "$frame" 300 250 700 330
# What the box shows.
box() { smoke_region_sum "$frame" 300 232 390 72; }
empty=$(smoke_settled box)

# A double-click in the box, then typing.
xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Čakovec ćuti"
first=$(smoke_changed "$empty" box)
smoke_screenshot typing-typed
[ "$first" != "$empty" ] || smoke_fail "typing changed nothing in the box"
smoke_key End                               # a key ends the run: the next is one of its own
smoke_type " žuto"
second=$(smoke_changed "$first" box)
[ "$second" != "$first" ] || smoke_fail "the second run changed nothing"
smoke_key ctrl+z
smoke_shows "$first" box || smoke_fail "Ctrl+Z did not take back exactly the second run"
smoke_screenshot typing-undone
smoke_key ctrl+z                            # Redo
smoke_shows "$second" box || smoke_fail "the second Ctrl+Z did not put the run back"

# Shift+arrows select the last word; typing replaces it.
smoke_key shift+Left shift+Left shift+Left shift+Left
selected=$(smoke_changed "$second" box)
smoke_screenshot typing-selected
[ "$selected" != "$second" ] || smoke_fail "Shift+Left shows no selection"
smoke_type "plavo"
replaced=$(smoke_changed "$selected" box)

# A drag over the first word shows a highlight; a click takes it away.
smoke_drag "$frame" 310 270 360 270
[ "$(smoke_changed "$replaced" box)" != "$replaced" ] || smoke_fail "the drag shows no highlight"
smoke_screenshot typing-dragged

# The context menu: the right button, then Escape.
below() { smoke_region_sum "$frame" 330 290 200 150; }
before=$(smoke_settled below)
xdotool mousemove --window "$(smoke_window_id "$frame")" 330 275 sleep 0.1 click 3
[ "$(smoke_changed "$before" below)" != "$before" ] || smoke_fail "no context menu came up"
smoke_screenshot typing-context-menu
smoke_key Escape
smoke_shows "$before" below || smoke_fail "Escape left the context menu up"
smoke_wait_window "$frame"

smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
smoke_key ctrl+s
smoke_file_changed "$work/User Documents/typing.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the text"
smoke_key alt+f x
smoke_quit pagora 20
