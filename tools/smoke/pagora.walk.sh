# Pagora walked as a person: start (the splash, then the frame), each menu
# opened and closed, New, Save As into "User Documents", the view's display
# modes and scrolling, a box and a line drawn, undone, saved, print preview
# (closed with Escape), Print Setup by its access key,
# a print to a PDF file, Open of the saved file through the program's Open
# dialog showing the box and, opened again, as wide as the first time, About
# with its Credits, Exit; the frame's placement
# is then in the per-user registry.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir pagora

smoke_start_display
pagora_start

# Each menu opened with its access key and closed with Escape.
for key in f e v t o d l h; do
  smoke_key "alt+$key"
  sleep 0.2
  smoke_key Escape Escape
done
smoke_wait_window "$frame"

# New, then Save As.
pagora_new_saved walk

# The view as a person uses it: display modes by their keys and by the View
# menu, the page scrolled at 400 %, a box and a line drawn with their tools,
# the drawing undone and done again, saved; then print preview and a print
# to a PDF file.
doc="$work/User Documents/walk.nbk"
for key in ctrl+6 ctrl+3 ctrl+2 ctrl+5; do
  smoke_key "$key"
  sleep 0.2
done
smoke_key alt+v 4                           # 400 % from the menu
page() { smoke_region_sum "$frame" 100 100 800 600; }
before=$(smoke_settled page)
smoke_click "$frame" 600 500                # the keyboard to the page (the pointer tool)
smoke_key Next Next Right
[ "$(smoke_changed "$before" page)" != "$before" ] || smoke_fail "the page did not scroll at 400 %"
smoke_screenshot view-400
smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o b Return                    # Draw a Box, the first style
smoke_drag "$frame" 400 300 600 450
smoke_key alt+o l Return                    # Draw a Line, the first style
smoke_drag "$frame" 300 600 700 604
smoke_key ctrl+z                            # the line undone
sleep 0.3
smoke_key alt+e r                           # and done again ("&Redo Line")
sleep 0.3
smoke_screenshot view-drawn
smoke_key ctrl+s
smoke_file_changed "$doc" "$work/empty.nbk" || smoke_fail "Save did not write the box and the line"

smoke_key alt+f v
smoke_wait_window ".* - Print Preview"
smoke_screenshot print-preview
smoke_key Escape                            # closes the preview
smoke_wait_gone ".* - Print Preview"
smoke_wait_window "$frame"
smoke_key alt+f r r Return                  # R passes the greyed Revert on to Print Setup
smoke_wait_window "Print Setup"
smoke_key Escape
smoke_wait_gone "Print Setup"
smoke_wait_window "$frame"
smoke_key ctrl+p
smoke_wait_window "Print"
smoke_key alt+f ctrl+a                      # the output file of "Print to File (PDF)"
smoke_type "$work/walk.pdf"
smoke_key Return
smoke_wait_gone "Print"
smoke_wait_window "$frame"
for i in $(seq 50); do [ -s "$work/walk.pdf" ] && break; sleep 0.1; done
pdfinfo "$work/walk.pdf" | grep -q "^Pages: *1$" || smoke_fail "the PDF of the print has not one page"

# Open it again through the Open dialog, which starts in its folder.
smoke_key ctrl+o
smoke_wait_window "Open"
smoke_screenshot open-dialog
first_open=$(xdotool getwindowgeometry "$(smoke_window_id "Open")" | awk '/Geometry/ {print $2}')
smoke_type "walk.nbk"
smoke_key Return
smoke_wait_gone "Open"
smoke_wait_window "$frame"
smoke_key alt+v 1                           # 100 %: the box where it was drawn
# The repaint at the new zoom may come late under load: look again for up to ten seconds.
for i in $(seq 50); do
  sleep 0.2
  edge=""
  for x in 398 399 400 401 402; do edge="$edge $(smoke_window_pixel "$frame" $x 375)"; done
  [[ "$edge" == *"#000000"* ]] && break
done
smoke_screenshot reopened
[[ "$edge" == *"#000000"* ]] || smoke_fail "the reopened document shows no box (pixels:$edge)"

# The Open dialog a second time: one standard part beside the template, as wide as the first time.
smoke_key ctrl+o
smoke_wait_window "Open"
smoke_expect_title_buttons "Open" close   # a dialog: only the close button
second_open=$(xdotool getwindowgeometry "$(smoke_window_id "Open")" | awk '/Geometry/ {print $2}')
smoke_key Escape
smoke_wait_gone "Open"
smoke_wait_window "$frame"
[ "$second_open" = "$first_open" ] || smoke_fail "the second Open dialog is $second_open, the first was $first_open"

# About: Escape opens the Credits.
smoke_key alt+h a
smoke_wait_window "About Nesbrik"
smoke_screenshot about
# The frame's title bar clicked while About is up: About keeps the keyboard,
# and the File menu's Print Preview key opens nothing over it.
smoke_modal_holds "$frame" "About Nesbrik" -- smoke_key alt+f v
smoke_expect_title_buttons "About Nesbrik" ""   # its template has no caption
smoke_key Escape
smoke_wait_window "Credits"
smoke_screenshot credits
smoke_key Return
smoke_wait_window "About Nesbrik"
smoke_key Return
smoke_wait_gone "About Nesbrik"

smoke_key alt+f x
smoke_quit pagora 20
grep -q '"max"=dword:' "$work/user.reg" || smoke_fail "the placement was not written at exit"
