# Find/Replace and Word Count worked by a person on a long document (forty
# pages of one story through linked columns, written by
# pagora_long_document). The spelling entries of the Tools menu stay greyed
# and Ctrl+K does nothing, so no person reaches the Spell Check dialog here:
# the walk looks that Ctrl+K opens nothing. The text clicked into, Ctrl+F
# opens Find/Replace: "cat" found (the view moves to it), the first Replace
# replaces that match by "tiger" and selects the next, Replace All goes on to
# the end of the story and says so; Done, then Ctrl+W counts the document's
# words; one Undo takes the Replace All back, Save writes the document.
# Screenshots of each step stay in the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
writer="$SMOKE_BUILD/pagora/app/pagora_long_document"
[ -x "$writer" ] || smoke_fail "the long document's writer is not built ($writer)"
pagora_workdir spell
doc="$work/User Documents/long.nbk"
mkdir -p "$work/User Documents"
QT_QPA_PLATFORM=offscreen "$writer" "$doc" 40 >"$SMOKE_OUT/$SMOKE_WALK-writer.log" 2>&1 ||
  smoke_fail "the long document was not written"
cp "$doc" "$work/written.nbk"

smoke_start_display
smoke_layout hr
pagora_start
smoke_key ctrl+o
smoke_wait_window "Open"
smoke_type "$doc"
smoke_key Return
smoke_wait_gone "Open"
smoke_wait_window "$frame"
smoke_key alt+v 1                           # 100 %
view() { smoke_region_sum "$frame" 100 150 700 450; }
opened=$(smoke_settled view)
smoke_screenshot spell-opened

# No spelling dialog: Ctrl+K is greyed with its entry.
smoke_key ctrl+k
sleep 0.5
[[ "$(smoke_active_title)" =~ ^$frame$ ]] || smoke_fail "Ctrl+K opened \"$(smoke_active_title)\""

# Into the text of the first column, then Find/Replace.
xdotool mousemove --window "$(smoke_window_id "$frame")" 450 420 sleep 0.1 click --repeat 2 --delay 80 1
editing=$(smoke_changed "$opened" view)
smoke_key ctrl+f
smoke_wait_window "Find/Replace"
smoke_screenshot spell-find-opened
smoke_type "cat"
smoke_key Return                            # Find Next, the default button
smoke_wait_window "Find/Replace"
found=$(smoke_changed "$editing" view)
smoke_screenshot spell-found
smoke_key alt+p
smoke_type "tiger"
smoke_click_control "Find/Replace" "Replace"
smoke_wait_window "Find/Replace"
replaced=$(smoke_changed "$found" view)
smoke_screenshot spell-replaced-one
before=$(smoke_shown_texts "Find/Replace")
smoke_click_control "Find/Replace" "Replace All"
smoke_wait_window "The Quirell Nesbrik" 120
smoke_shown_texts "The Quirell Nesbrik" | grep -qx "The Quirell Nesbrik has finished the search." ||
  smoke_fail "Replace All did not say it had finished"
smoke_screenshot spell-replaced-all
smoke_key Return
smoke_wait_window "Find/Replace"
smoke_click_control "Find/Replace" "Done"
smoke_wait_gone "Find/Replace"
smoke_wait_window "$frame"
all=$(smoke_changed "$replaced" view)
smoke_screenshot spell-after-replace-all

# The whole document's words: the caret is no selection.
smoke_key Left
smoke_key ctrl+w
smoke_wait_window "Word Count"
# 40 pages of two columns, 13 paragraphs of 30 words a column.
smoke_shown_texts "Word Count" | grep -qx "There are 31200 word(s) in this document\." ||
  smoke_fail "Word Count showed \"$(smoke_shown_texts "Word Count" | head -1)\""
smoke_screenshot spell-word-count
smoke_key Return
smoke_wait_gone "Word Count"
smoke_wait_window "$frame"

# One Undo takes the whole Replace All back.
smoke_key ctrl+z
undone=$(smoke_changed "$all" view)
[ "$undone" != "$all" ] || smoke_fail "Undo did not take the Replace All back"
smoke_screenshot spell-undone
smoke_key ctrl+s
smoke_file_changed "$doc" "$work/written.nbk" || smoke_fail "Save did not write the document"
smoke_key alt+f x
smoke_quit pagora 20
