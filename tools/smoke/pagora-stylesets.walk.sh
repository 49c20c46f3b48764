# Pagora's Change Style Set dialog as a person meets it: a text box typed on
# a new document, Document > Change Style Set... opened on it, the program
# folder's own sets stepped through from the keyboard and with Prev and Next
# (Next on the last set changes nothing), the preview of the document and of
# the sample document looked at, OK applying the chosen set to the page,
# another set chosen and Escape leaving the page as it was, saved, and the
# program left. The command records no undo step.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir stylesets

smoke_start_display
smoke_layout hr
pagora_start
for set in "Daily News" "Classic Serif" "Modern Sans" "Large Print"; do
  [ -s "$work/StyleSet/$set.ss" ] || smoke_fail "the program folder has no style set \"$set\""
done
[ -s "$work/Sample.nbk" ] || smoke_fail "the program folder has no Sample.nbk"

pagora_new_saved stylesets

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o t                           # Add Text Box
sleep 0.2
smoke_drag "$frame" 300 250 700 400
box() { smoke_region_sum "$frame" 300 232 420 180; }
empty=$(smoke_settled box)
xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Harbour news: the boats are back in the bay."
typed=$(smoke_changed "$empty" box)
smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
typed=$(smoke_settled box)

dialog="Change Style Set"
smoke_menu "$frame" "Document" "Change Style Set..."
smoke_wait_window "$dialog"
smoke_find_control "$dialog" "id:1022"
read -r px py pw ph _ <<<"$SMOKE_PLACE"
preview() { import -window root -crop "${pw}x${ph}+${px}+${py}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
name() { smoke_find_control "$dialog" "id:1149"; read -r nx ny nw nh _ <<<"$SMOKE_PLACE"; \
  import -window root -crop "${nw}x${nh}+${nx}+${ny}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
mine=$(smoke_settled preview)
smoke_screenshot stylesets-opened
smoke_expect_title_buttons "$dialog" close

smoke_key alt+s End                         # the list, its last set: Modern Sans
modern=$(smoke_changed "$mine" preview)
[ "$modern" != "$mine" ] || smoke_fail "choosing Modern Sans left the preview as it was"
modernName=$(smoke_settled name)
smoke_screenshot stylesets-modern-sans

smoke_click_control "$dialog" "Nextr"       # Next on the last set: a beep, nothing else
sleep 0.5
[ "$(smoke_settled preview)" = "$modern" ] || smoke_fail "Next on the last set changed the preview"
[ "$(smoke_settled name)" = "$modernName" ] || smoke_fail "Next on the last set changed the name shown"

smoke_click_control "$dialog" "Prev"        # Large Print
large=$(smoke_changed "$modern" preview)
[ "$large" != "$modern" ] || smoke_fail "Prev did not show Large Print"
smoke_screenshot stylesets-large-print

smoke_click_control "$dialog" "View a Sample Document"
sample=$(smoke_changed "$large" preview)
[ "$sample" != "$large" ] || smoke_fail "the sample document is not shown"
smoke_screenshot stylesets-sample
smoke_key alt+s Home                        # Classic Serif on the sample
classic=$(smoke_changed "$sample" preview)
[ "$classic" != "$sample" ] || smoke_fail "the sample does not follow the chosen set"
smoke_screenshot stylesets-sample-classic
smoke_key Down Down                         # Large Print again
smoke_shows "$sample" preview || smoke_fail "Large Print again does not show the sample as before"

smoke_click_control "$dialog" "View My Document"
smoke_shows "$large" preview || smoke_fail "back on my document the preview is not the Large Print one"

smoke_click_control "$dialog" "OK"
smoke_wait_gone "$dialog"
smoke_wait_window "$frame"
applied=$(smoke_changed "$typed" box)
[ "$applied" != "$typed" ] || smoke_fail "OK did not apply Large Print to the page"
smoke_screenshot stylesets-applied

# Another set chosen, then Escape: the page stays as OK left it.
smoke_menu "$frame" "Document" "Change Style Set..."
smoke_wait_window "$dialog"
smoke_key alt+s Home                        # Classic Serif
sleep 0.5
smoke_key Escape
smoke_wait_gone "$dialog"
smoke_wait_window "$frame"
smoke_shows "$applied" box || smoke_fail "Escape in Change Style Set changed the page"

smoke_key ctrl+s
smoke_file_changed "$work/User Documents/stylesets.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the document"
smoke_key alt+f x
smoke_quit pagora 20
