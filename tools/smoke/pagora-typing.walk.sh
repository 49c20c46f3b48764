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
sleep 0.5
# What the box shows.
box() { smoke_region_sum "$frame" 300 232 390 72; }
empty=$(box)

# A double-click in the box, then typing.
xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Čakovec ćuti"
sleep 0.5
smoke_screenshot typing-typed
first=$(box)
[ "$first" != "$empty" ] || smoke_fail "typing changed nothing in the box"
smoke_key End                               # a key ends the run: the next is one of its own
smoke_type " žuto"
sleep 0.5
second=$(box)
[ "$second" != "$first" ] || smoke_fail "the second run changed nothing"
smoke_key ctrl+z
sleep 0.5
smoke_screenshot typing-undone
[ "$(box)" = "$first" ] || smoke_fail "Ctrl+Z did not take back exactly the second run"
smoke_key ctrl+z                            # Redo
sleep 0.5
[ "$(box)" = "$second" ] || smoke_fail "the second Ctrl+Z did not put the run back"

# Shift+arrows select the last word; typing replaces it.
smoke_key shift+Left shift+Left shift+Left shift+Left
sleep 0.3
smoke_screenshot typing-selected
[ "$(box)" != "$second" ] || smoke_fail "Shift+Left shows no selection"
smoke_type "plavo"
sleep 0.3
replaced=$(box)

# A drag over the first word shows a highlight; a click takes it away.
smoke_drag "$frame" 310 270 360 270
sleep 0.3
smoke_screenshot typing-dragged
[ "$(box)" != "$replaced" ] || smoke_fail "the drag shows no highlight"

# The context menu: the right button, then Escape.
below() { smoke_region_sum "$frame" 330 290 200 150; }
before=$(below)
xdotool mousemove --window "$(smoke_window_id "$frame")" 330 275 sleep 0.1 click 3
sleep 0.5
smoke_screenshot typing-context-menu
[ "$(below)" != "$before" ] || smoke_fail "no context menu came up"
smoke_key Escape
sleep 0.5
[ "$(below)" = "$before" ] || smoke_fail "Escape left the context menu up"
smoke_wait_window "$frame"

smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
smoke_key ctrl+s
sleep 1
! cmp -s "$work/User Documents/typing.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the text"
smoke_key alt+f x
smoke_quit pagora 20
