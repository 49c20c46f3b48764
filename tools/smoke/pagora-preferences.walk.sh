# Pagora's Preferences worked by a person in the program itself: File >
# Preferences opened from the menu over the program folder's style sets and
# one more whose name holds a dot, Centimeters clicked and the first set of
# the list chosen, OK; both rulers then measure in centimetres and the Tabs
# dialog of the text being edited says "(cm)"; the program ended and started
# again, its new page laid out in the chosen set, and the rulers and the Tabs
# dialog still in centimetres. Screenshots of each step stay in the walk's
# output (the lists as they drop, the choices before OK, Preferences opened
# again after the restart).

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir preferences

"$SMOKE_BUILD/pagora/pagora-prepare" "$work" || smoke_fail "pagora-prepare failed"
cp "$work/StyleSet/Large Print.ss" "$work/StyleSet/Spring.2026.ss"

# shown TITLE ID: the text of the control with dialog id ID in the window TITLE.
shown() { smoke_maps | awk -F'\t' -v t="^($1)\$" -v id="$2" '$1 ~ t && $3 == "id:" id { print $4; exit }'; }
# bar_sum ID: a digest of what the ruler bar with dialog id ID (272 the top
# one, 273 the left one) shows on the screen, found on the program's map.
bar_sum() {
  local x y w h
  smoke_fresh_maps
  read -r x y w h < <(smoke_maps | awk -F'\t' -v t="^($frame)\$" -v id="$1" '$1 ~ t && $3 == "id:" id { print $5, $6, $7, $8; exit }')
  [ -n "$h" ] || smoke_fail "no ruler bar $1 shown"
  import -window root -crop "${w}x${h}+${x}+${y}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
top_bar() { bar_sum 272; }
left_bar() { bar_sum 273; }

# The page's text box edited at 100 %, Text > Tabs looked at and its
# position label given back; the text box left again.
tabs_label() {
  local label
  smoke_key alt+v 1
  sleep 0.4
  xdotool mousemove --window "$(smoke_window_id "$frame")" 600 500 sleep 0.1 click --repeat 2 --delay 80 1
  sleep 0.6
  smoke_menu "$frame" Text "Tabs..."
  smoke_wait_window "Tabs"
  sleep 0.3
  smoke_fresh_maps
  label=$(shown "Tabs" 1177)
  smoke_screenshot "preferences-tabs-$1" >&2
  smoke_key Escape
  smoke_wait_gone "Tabs"
  smoke_wait_window "$frame"
  smoke_key Escape
  sleep 0.3
  echo "$label"
}

# Exit, answering No should the program ask to save the untitled document
# (its question box is titled by the program's name alone).
pagora_exit() {
  local i
  smoke_key alt+f x
  for i in $(seq 50); do
    smoke_alive pagora || break
    if [ "$(smoke_active_title)" = "The Quirell Nesbrik" ]; then
      smoke_key n
      break
    fi
    sleep 0.2
  done
  smoke_quit pagora 20
}

smoke_start_display
pagora_start
smoke_key alt+v 1
sleep 0.4
inches_top=$(smoke_settled top_bar)
inches_left=$(smoke_settled left_bar)
smoke_screenshot preferences-rulers-inches

smoke_menu "$frame" File "Preferences..."
smoke_wait_window "Preferences"
sleep 0.3
smoke_screenshot preferences-opened
smoke_click_control "Preferences" "Centimeters"
smoke_click_control "Preferences" "id:1032"
sleep 0.3
smoke_screenshot preferences-sets-listed
smoke_key Home Return
sleep 0.3
smoke_screenshot preferences-chosen
smoke_click_control "Preferences" OK button
smoke_wait_gone "Preferences"
smoke_wait_window "$frame"

cm_top=$(smoke_changed "$inches_top" top_bar)
cm_left=$(smoke_changed "$inches_left" left_bar)
[ "$cm_top" != "$inches_top" ] || smoke_fail "the top ruler still measures in inches"
[ "$cm_left" != "$inches_left" ] || smoke_fail "the left ruler still measures in inches"
smoke_screenshot preferences-rulers-cm
label=$(tabs_label cm)
[ "$label" = "Tab position (cm)" ] || smoke_fail "the Tabs dialog says \"$label\""
grep -q '"StyleSet"="Classic Serif"' "$work/user.reg" || smoke_fail "the default set did not reach the profile"
grep -q '"Units"=dword:00000001' "$work/user.reg" || smoke_fail "centimetres did not reach the profile"

pagora_exit

# Started again: the choices are still there.
pagora_start
smoke_key alt+v 1
sleep 0.4
again_top=$(smoke_settled top_bar)
[ "$again_top" != "$inches_top" ] || smoke_fail "after the restart the top ruler measures in inches"
smoke_screenshot preferences-restarted
smoke_fresh_maps
[ "$(shown "$frame" 1088)" = "Classic Serif" ] || smoke_fail "the new page is in \"$(shown "$frame" 1088)\", not the chosen set"
label=$(tabs_label restarted)
[ "$label" = "Tab position (cm)" ] || smoke_fail "after the restart the Tabs dialog says \"$label\""
smoke_menu "$frame" File "Preferences..."
smoke_wait_window "Preferences"
sleep 0.3
smoke_screenshot preferences-reopened
smoke_click_control "Preferences" Cancel button
smoke_wait_gone "Preferences"
smoke_wait_window "$frame"
pagora_exit
