# Pagora's layout objects through the desktop's clipboard: a box drawn and
# copied with Ctrl+C offers the group data to the desktop; Ctrl+V pastes a
# copy 200 twips right and down, selected, and Ctrl+Z takes it away; Ctrl+X
# cuts the box; a second running Pagora pastes it with Ctrl+V at the
# coordinates it was copied from, and its Ctrl+Z takes the paste back. Then a
# text box with bold text typed into it, cut in the first copy, pastes into
# the second with its text, as many dark (bold) pixels of it as it showed. A
# picture another program offers (xclip, image/png) pastes into the first
# copy, is cut there and pastes into the second with all its pixels; an EMF
# Inkscape wrote, offered as image/emf, pastes into the second as a picture.

SMOKE_DELAY=80
source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
command -v xclip >/dev/null || { smoke_log "xclip is not installed: walk skipped"; exit 0; }
pagora_workdir objclip

smoke_start_display
pagora_start
pagora_new
smoke_wait_window "$frame"
smoke_key alt+v 1                           # 100 %
sleep 0.3
# Where the box is drawn and its copy 200 twips (13 pixels) further lands.
box() { smoke_region_sum "$frame" 280 230 170 150; }
# A point of the box's right edge (black, purple while selected; white without the box).
edge() { smoke_window_pixel "$frame" 399 300; }
white() { [[ "$(edge)" =~ ^#F+$ ]]; }     # import may answer 16 bits a channel
pick() { smoke_click "$frame" 390 322; sleep 0.3; }  # inside the box's corner, above the page's column
# The page settled at 100 % first: two looks alike.
steady() { local a b; b=$(box); for i in $(seq 20); do sleep 0.3; a=$b; b=$(box); [ "$a" = "$b" ] && break; done; echo "$b"; }
empty_box=$(steady)
# Draw a Box, the first style; on a busy machine the keys can outrun the
# menus, so the box is drawn again until it shows.
for try in 1 2 3; do
  smoke_key Escape
  smoke_key alt+o b Return
  sleep 0.8
  smoke_drag "$frame" 300 250 400 330
  sleep 0.8
  white || break
  smoke_log "no box after try $try: drawn again"
done
white && smoke_fail "no box was drawn"
pick
plain=$(box)                                # the box, selected

smoke_key ctrl+c
targets=""
for i in $(seq 50); do
  targets=$(xclip -selection clipboard -o -t TARGETS 2>/dev/null || true)
  echo "$targets" | grep -q 'CF_TAMLNBK1CGROUP' && break
  sleep 0.1
done
echo "$targets" | grep -q 'CF_TAMLNBK1CGROUP' || smoke_fail "the copy offers no group data: $targets"

smoke_key ctrl+v
sleep 0.6
smoke_screenshot objclip-pasted
[ "$(box)" != "$plain" ] || smoke_fail "Ctrl+V put no copy 200 twips further"
smoke_key ctrl+z
sleep 0.6
smoke_screenshot objclip-paste-undone
pick
[ "$(box)" = "$plain" ] || smoke_fail "Ctrl+Z left the pasted copy"

smoke_key ctrl+x
sleep 0.6
smoke_screenshot objclip-cut
white || smoke_fail "Ctrl+X left the box on the page ($(edge))"

# A second running copy pastes what the first cut (the first, hidden
# meanwhile, still holds the clipboard and renders the group data).
first=$(smoke_window_id "$frame")
xdotool windowunmap "$first"
mkdir -p "$work/second"
"$SMOKE_BUILD/pagora/pagora-prepare" "$work/second" || smoke_fail "pagora-prepare failed for the second copy"
cd "$work/second"
DESK_USER_REGISTRY="$work/second/user.reg" smoke_start pagora-second "$pagora_bin"
pagora_pick_custom 20
pagora_started pagora-second
[ "$(smoke_window_id "$frame")" != "$first" ] || smoke_fail "the second copy shows no window of its own"
pagora_new
smoke_wait_window "$frame"
smoke_key alt+v 1
sleep 0.3
second_empty=$(steady)
sleep 1
smoke_key ctrl+v
for i in $(seq 30); do white || break; sleep 0.3; done
smoke_screenshot objclip-second-copy-pasted
white && smoke_fail "the second copy's first paste is not where the box was copied from"
smoke_key ctrl+z
sleep 0.6
white || smoke_fail "Ctrl+Z in the second copy left the pasted box"

# Back to the first copy (the second hidden): a text box, bold text typed.
second=$(smoke_window_id "$frame")
xdotool windowunmap "$second"
xdotool windowmap "$first"
smoke_wait_window "$frame" 20
# Inside the text, clear of the box's handles, in the first copy and 200
# twips (13 pixels) further in the second, whose paste count runs on.
dark() { import -window root -crop "${3}x${4}+$1+$2" txt:- 2>/dev/null | grep -cE '#[0-5][0-9A-F][0-5][0-9A-F][0-5][0-9A-F]' || true; }
text_dark() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(smoke_window_id "$frame")
  eval "$(xdotool getwindowgeometry --shell "$id")"
  dark $((X + 304 + $1)) $((Y + 233 + $1)) 170 28
}
for try in 1 2 3; do
  smoke_key Escape
  smoke_key alt+o t                         # Add Text Box
  sleep 0.8
  smoke_drag "$frame" 300 250 700 400
  sleep 0.8
  xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
  sleep 0.8
  smoke_key ctrl+b
  smoke_type "Čakovec bold"
  sleep 0.5
  [ "$(smoke_settled text_dark 0)" -gt 20 ] && break
  smoke_log "no text shown after try $try: the box again"
done
smoke_key ctrl+e                            # out of the text, the box selected
sleep 0.5
typed=$(smoke_settled text_dark 0)
[ "$typed" -gt 20 ] || smoke_fail "the typed text never showed ($typed dark pixels)"
smoke_screenshot objclip-text-typed
smoke_key ctrl+x
[ "$(smoke_settled text_dark 0)" -lt 5 ] || smoke_fail "Ctrl+X left the text box's text"
xdotool windowunmap "$first"
xdotool windowmap "$second"
smoke_wait_window "$frame" 20
[ "$(smoke_settled text_dark 13)" -lt 5 ] || smoke_fail "the second copy shows text before the paste"
smoke_key ctrl+v
pasted=$(smoke_changed 0 text_dark 13)
smoke_screenshot objclip-second-copy-text-pasted
[ "$pasted" -gt 20 ] || smoke_fail "the text box pasted into the second copy shows no text ($pasted dark pixels)"
[ $((pasted * 5)) -ge $((typed * 4)) ] && [ $((pasted * 4)) -le $((typed * 5)) ] ||
  smoke_fail "the pasted text shows $pasted dark pixels where the bold text typed showed $typed"

# How many pixels of a colour (#RRGGBB) the page shows.
page_colour() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(smoke_window_id "$frame")
  eval "$(xdotool getwindowgeometry --shell "$id")"
  import -window root -crop "900x700+$((X + 100))+$((Y + 60))" -depth 8 -format %c histogram:info:- 2>/dev/null |
    awk -v c="$1" 'index($0, c) { sum += $1 } END { print sum + 0 }'
}
convert -size 120x80 "xc:#C80000" "$work/red.png"
xclip -selection clipboard -t image/png -i "$work/red.png"
xdotool windowunmap "$second"
xdotool windowmap "$first"
smoke_wait_window "$frame" 20
[ "$(smoke_settled page_colour '#C80000')" = 0 ] || smoke_fail "red on the first copy's page before the paste"
smoke_key ctrl+v
red=$(smoke_changed 0 page_colour '#C80000')
smoke_screenshot objclip-picture-pasted
[ "$red" -gt 2000 ] || smoke_fail "the picture offered as image/png pasted as $red red pixels"
smoke_key ctrl+x
[ "$(smoke_settled page_colour '#C80000')" = 0 ] || smoke_fail "Ctrl+X left the picture"
xdotool windowunmap "$first"
xdotool windowmap "$second"
smoke_wait_window "$frame" 20
smoke_key ctrl+v
again=$(smoke_changed 0 page_colour '#C80000')
smoke_screenshot objclip-second-copy-picture-pasted
# (the same picture: its edges may fall a pixel apart 200 twips further)
[ $((again * 20)) -ge $((red * 19)) ] && [ $((again * 19)) -le $((red * 20)) ] ||
  smoke_fail "the picture pasted into the second copy shows $again red pixels, not $red"

if command -v inkscape >/dev/null; then
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect x="0" y="0" width="120" height="80" fill="#00A000"/></svg>' > "$work/green.svg"
  inkscape --export-type=emf --export-filename="$work/green.emf" "$work/green.svg" >/dev/null 2>&1 ||
    smoke_fail "inkscape wrote no EMF"
  xclip -selection clipboard -t image/emf -i "$work/green.emf"
  sleep 0.3
  smoke_key ctrl+v
  green=$(smoke_changed 0 page_colour '#00A000')
  smoke_screenshot objclip-second-copy-emf-pasted
  [ "$green" -gt 2000 ] || smoke_fail "the EMF offered as image/emf pasted as $green green pixels"
else
  smoke_log "inkscape is not installed: no EMF pasted"
fi
smoke_key alt+f x
sleep 1
smoke_alive pagora-second && smoke_key n
smoke_quit pagora-second 20
cd "$work"
xdotool windowmap "$first"
smoke_wait_window "$frame" 20
smoke_key alt+f x
sleep 1
smoke_alive pagora && smoke_key n
smoke_quit pagora 20
