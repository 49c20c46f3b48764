# Pagora's object property dialogs worked by a person in the program itself,
# in inches and then in centimetres: the page's text box clicked, Object
# Position opened with Ctrl+R, From Top typed and left with Tab so From Bottom
# follows, OK, the move undone with Ctrl+Z; Scale opened from the Objects
# menu and a number under its least refused; Text Around Graphic with "Do
# not wrap" chosen; the document's Description; each dialog looked at in a
# screenshot.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir objdialogs

# text TITLE ID: the text of the control with dialog id ID in the window TITLE.
shown() { smoke_maps | awk -F'\t' -v t="^($1)\$" -v id="$2" '$1 ~ t && $3 == "id:" id { print $4; exit }'; }

walk_units() {
  local units=$1 label=$2 bottom
  smoke_key alt+v 1                           # 100 %
  sleep 0.3
  smoke_click "$frame" 600 500                # the page's text box
  sleep 0.3

  smoke_key ctrl+r
  smoke_wait_window "Object Position"
  sleep 0.3
  smoke_screenshot "objdialogs-position-$units"
  smoke_fresh_maps
  [ "$(shown "Object Position" 1093)" = "$label" ] || smoke_fail "the unit beside From Top is not $label"
  smoke_click_control "Object Position" "From Top:"
  smoke_key Tab
  smoke_key ctrl+a
  smoke_type 1
  smoke_key Tab
  sleep 0.4
  smoke_fresh_maps
  bottom=$(shown "Object Position" 1042)
  smoke_log "From Bottom after Top 1: $bottom"
  [ -n "$bottom" ] || smoke_fail "no From Bottom shown"
  smoke_screenshot "objdialogs-position-$units-typed"
  smoke_click_control "Object Position" OK button
  smoke_wait_gone "Object Position"
  smoke_wait_window "$frame"
  sleep 0.3
  smoke_key ctrl+z
  sleep 0.3

  smoke_menu "$frame" Objects "Scale..."
  smoke_wait_window "Scale"
  sleep 0.3
  smoke_screenshot "objdialogs-scale-$units"
  smoke_key ctrl+a
  smoke_type 1
  smoke_key Return
  smoke_wait_window "The Quirell Nesbrik"
  smoke_screenshot "objdialogs-scale-$units-refused"
  smoke_key Return
  smoke_wait_window "Scale"
  smoke_key Escape
  smoke_wait_gone "Scale"
  smoke_wait_window "$frame"
}

smoke_start_display
pagora_start
pagora_new_saved objdialogs
walk_units inches in.

smoke_menu "$frame" Objects "Text Around Graphic..."
smoke_wait_window "Text Around Graphic"
sleep 0.3
smoke_screenshot objdialogs-wrap
smoke_click_control "Text Around Graphic" "Do not wrap text around the graphic"
sleep 0.3
smoke_screenshot objdialogs-wrap-none
smoke_key Escape
smoke_wait_gone "Text Around Graphic"

smoke_menu "$frame" Document "Description..."
smoke_wait_window "Description"
smoke_type "Ljetni broj"
smoke_screenshot objdialogs-description
smoke_click_control "Description" OK button
smoke_wait_gone "Description"

smoke_wait_window "$frame"
smoke_key ctrl+s
sleep 1
smoke_key alt+f x
smoke_quit pagora 20

# Again in centimetres (the "Units" preference in the user's store).
sed -i '/^"Units"=/d' "$work/user.reg"
if grep -q 'Nesbrik\\Preferences\]$' "$work/user.reg"; then
  sed -i '/Nesbrik\\Preferences\]$/a "Units"=dword:00000001' "$work/user.reg"
else
  printf '%s\n' '[Software\Tamsel Software\The Quirell Family\The Quirell Nesbrik\Preferences]' \
    '"Units"=dword:00000001' >>"$work/user.reg"
fi
pagora_start
pagora_new_saved objdialogs-cm
walk_units centimetres cm
smoke_key ctrl+s
sleep 1
smoke_key alt+f x
smoke_quit pagora 20
