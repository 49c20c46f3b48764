# Document Setup worked by a person: the project picker the program opens
# with, Brochures, the chooser's Scratch, and Document Setup for a brochure;
# the brochure's first values read on the Appearance page;
# pages 0 refused with the range message and the field given back, then 4
# pages (the miniature still shows two) and 2 columns typed, the miniature
# following; columns 5 refused on
# leaving; the Margins tab, a top margin of 9 refused while the Appearance tab
# is clicked (the tab stays), then 1.5; back on Appearance, OK, and the frame
# shows the laid-out document. Each step looked at in a screenshot.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir docsetup
setup="Document Setup: Brochures"
message="The Quirell Nesbrik"

# shown ID: the text of the control with dialog id ID in Document Setup.
shown() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' -v t="^($setup)\$" -v id="$1" '($1 ~ t || $9 ~ t) && $3 == "id:" id { print $4; exit }'
}
# miniature: the checksum of the miniature's pixels (control 1022).
miniature() {
  local x y w h kind
  smoke_find_control "$setup" "id:1022"
  read -r x y w h kind <<<"$SMOKE_PLACE"
  import -window root -crop "${w}x${h}+${x}+${y}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# click_tab NAME: a click on the tab NAME (Appearance or Margins) of the tab
# control (1040), whose tabs are drawn by the program, not shown controls.
click_tab() {
  local x y w h kind dx
  smoke_find_control "$setup" "id:1040"
  read -r x y w h kind <<<"$SMOKE_PLACE"
  case $1 in Appearance) dx=37 ;; Margins) dx=99 ;; esac
  smoke_click_at $((x + dx)) $((y + 10))
}
# refused TEXT: the range message with TEXT shown, looked at, answered.
refused() {
  local texts
  smoke_wait_window "$message"
  texts=$(smoke_shown_texts "$message")
  [[ "$texts" == *"$1"* ]] || smoke_fail "the message reads \"$texts\", not \"$1\""
  smoke_screenshot "refused-$2"
  smoke_key Return
  smoke_wait_gone "$message"
  smoke_wait_window "$setup"
}

smoke_start_display
"$SMOKE_BUILD/pagora/pagora-prepare" "$work" || smoke_fail "pagora-prepare failed"
cd "$work"
DESK_USER_REGISTRY="$work/user.reg" smoke_start pagora "$pagora_bin"
smoke_wait_window "Start a Project" 30
smoke_key Tab Return                          # Brochures
smoke_wait_window "Brochures"
smoke_key Tab Return                          # Scratch
smoke_wait_window "$setup" 20
sleep 0.5
smoke_screenshot opened

[ "$(shown 1020)" = "3" ] || smoke_fail "a brochure does not open on 3 columns ($(shown 1020))"
[ "$(shown 1023)" = "2" ] || smoke_fail "a brochure does not open on 2 pages ($(shown 1023))"
before=$(smoke_settled miniature)

# Pages 0, refused on OK's key; the field given back selected takes 4.
smoke_key alt+p
smoke_type 0
smoke_key Return
refused "Please enter a number between 1 and 100." pages
smoke_type 4
smoke_key Tab
smoke_shows 4 shown 1023 || smoke_fail "the pages field does not read 4 ($(shown 1023))"
after=$(smoke_settled miniature)
[ "$after" = "$before" ] || smoke_fail "the miniature changed for 4 pages: it shows two at most"
smoke_screenshot four-pages

# Columns 5, refused on leaving the field; then 2.
smoke_key alt+c
smoke_key ctrl+a
smoke_type 5
smoke_key Tab
refused "Please enter a number between 1 and 4." columns
smoke_type 2
smoke_key Tab
before=$after
after=$(smoke_changed "$before" miniature)
[ "$after" != "$before" ] || smoke_fail "the miniature did not follow 2 columns"
smoke_screenshot two-columns

# The Margins tab; a top margin of 9 keeps the tab; 1.5 is taken.
click_tab Margins
smoke_find_control "$setup" "Top:"
sleep 0.3
smoke_screenshot margins
smoke_key alt+t
smoke_key ctrl+a
smoke_type 9
click_tab Appearance
smoke_wait_window "$message"
smoke_screenshot refused-top
smoke_key Return
smoke_wait_gone "$message"
smoke_wait_window "$setup"
[ -n "$(shown 1041)" ] || smoke_fail "the Margins page is no longer shown after a refused top margin"
smoke_key ctrl+a
smoke_type 1.5
smoke_key Tab
before=$after
after=$(smoke_changed "$before" miniature)
[ "$after" != "$before" ] || smoke_fail "the miniature did not follow a 1.5 in. top margin"
smoke_screenshot top-margin

click_tab Appearance
smoke_find_control "$setup" "Pages:"
[ "$(shown 1023)" = "4" ] || smoke_fail "the Appearance page lost its 4 pages ($(shown 1023))"
smoke_screenshot appearance-again

smoke_click_control "$setup" OK button
smoke_wait_gone "$setup"
smoke_wait_window "$frame"
sleep 1
smoke_screenshot laid-out
smoke_log "Document Setup walked: refused pages, columns and margin; OK laid out the brochure"
