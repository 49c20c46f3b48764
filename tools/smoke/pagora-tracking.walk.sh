# Pagora's moving and sizing walked as a person, on the layout view's demo
# window (a three-page document whose pages have both guides): at 100 % a
# box drawn, its corner dragged near the horizontal guide (the edge snaps
# onto it), the box rested at the view's bottom edge (the view scrolls),
# nudged with the arrow keys, and the horizontal guide dragged to a new place.

demo_bin="$SMOKE_BUILD/pagora/app/pagora_view_demo"
[ -x "$demo_bin" ] || smoke_fail "the layout view's demo is not built ($demo_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-tracking-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

title="Layout view"
guide="srgb(0,240,240)"  # as import writes it at any depth

# The window's corner on the screen, as the X server has it (xwininfo): the
# mouse and the pixels below both go by it.
origin() {
  local info
  info=$(xwininfo -id "$(smoke_window_id "$title")")
  OX=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  OY=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  OH=$(awk '/Height:/ {print $2}' <<<"$info")
}
# pixel_at X Y: the colour of a point of the window, as import writes it.
pixel_at() { origin; import -window root -crop "1x1+$((OX + $1))+$((OY + $2))" txt:- 2>/dev/null | tail -1 || true; }

# column_find X Y0 Y1 COLOUR: the first y from Y0 to Y1 in the window's
# column X that shows COLOUR (empty when none).
column_find() {
  local x=$1 y0=$2 y1=$3 colour=$4 pixels
  origin
  pixels=$(import -window root -crop "1x$((y1 - y0))+$((OX + x))+$((OY + y0))" txt:- 2>/dev/null || true)
  awk -v c="$colour" -v y0="$y0" 'index($0, c) { split($1, p, /[,:]/); print p[2] + y0; exit }' <<<"$pixels"
}
# row_find Y X0 X1 COLOUR: the same along the row Y.
row_find() {
  local y=$1 x0=$2 x1=$3 colour=$4 pixels
  origin
  pixels=$(import -window root -crop "$((x1 - x0))x1+$((OX + x0))+$((OY + y))" txt:- 2>/dev/null || true)
  awk -v c="$colour" -v x0="$x0" 'index($0, c) { split($1, p, /[,:]/); print p[1] + x0; exit }' <<<"$pixels"
}
press_at() { origin; xdotool mousemove $((OX + $1)) $((OY + $2)) sleep 0.1 mousedown 1; }
move_to() { origin; xdotool mousemove $((OX + $1)) $((OY + $2)) sleep 0.05; }
drag() { press_at "$1" "$2"; for i in 1 2 3 4 5; do move_to $(($1 + ($3 - $1) * i / 5)) $(($2 + ($4 - $2) * i / 5)); done; release; }
release() { xdotool mouseup 1; sleep 0.3; }

smoke_start_display
cd "$work"
smoke_start demo "$demo_bin"
smoke_wait_window "$title" 20
smoke_key 5                                   # one page at 100 %
sleep 0.8
smoke_screenshot tracking-start

# The guides where the page shows them: the horizontal one found left of the
# margins, the vertical one above them (the margins are drawn in the guides' colour).
lane=100
gy=$(column_find $lane 40 740 "$guide")
[ -n "$gy" ] || smoke_fail "no horizontal guide is shown at 100 %"
gx=$(row_find 70 $((lane + 20)) 940 "$guide")
[ -n "$gx" ] || smoke_fail "no vertical guide is shown at 100 %"
smoke_log "guides at y $gy, x $gx"

# A box drawn well above the guide, left of the vertical one.
bx1=$((gx - 300)) by1=$((gy - 220)) bx2=$((gx - 150)) by2=$((gy - 80))
smoke_key b
sleep 0.2
drag $bx1 $by1 $bx2 $by2
sleep 0.5
smoke_screenshot tracking-box

# Its bottom-right handle dragged to 6 pixels above the guide: the bottom snaps onto it.
press_at $((bx2 + 3)) $((by2 + 3))
move_to $((bx2 + 20)) $((by2 + 40))
move_to $((bx2 + 40)) $((gy - 6 + 3))
release
sleep 0.3
smoke_screenshot tracking-snapped
mid=$(((bx1 + bx2 + 40) / 2))
# The selected box's frame (black, and the tracker's magenta one on its edge) ends on the guide's row.
edge_colour() { [[ "$1" == *"srgb(0,0,0)"* || "$1" == *magenta* || "$1" == *"srgb(255,0,255)"* ]]; }
edge_colour "$(pixel_at "$mid" "$gy")" ||
  smoke_fail "the box's bottom did not snap onto the guide (row $gy shows $(pixel_at "$mid" "$gy"))"
! edge_colour "$(pixel_at "$mid" $((gy + 3)))" || smoke_fail "the box reaches below the guide"

# Pressed inside and rested at the view's bottom edge: the page scrolls under it.
origin
press_at $mid $((gy - 60))
move_to $mid $((OH - 20))
move_to $mid $((OH - 4))
sleep 1.5
release
sleep 0.5
smoke_screenshot tracking-scrolled
gy2=$(column_find $lane 0 $((OH - 1)) "$guide")
[ -z "$gy2" ] || [ "$gy2" -lt "$gy" ] || smoke_fail "resting at the bottom edge did not scroll (guide at $gy2, was $gy)"
smoke_log "after the rest the guide is at y ${gy2:-above the view}"

# Three nudges to the right of the box, still in view where the rest left it.
before=$(smoke_region_sum "$title" 0 0 980 700)
smoke_key Right Right Right
sleep 0.5
[ "$(smoke_region_sum "$title" 0 0 980 700)" != "$before" ] || smoke_fail "the arrow keys did not move the box"
smoke_screenshot tracking-nudged

# The horizontal guide dragged 40 pixels down, beside the box.
gy=$(column_find $lane 40 740 "$guide")
[ -n "$gy" ] || smoke_fail "no horizontal guide to drag"
press_at $lane "$gy"
move_to $lane $((gy + 20))
move_to $lane $((gy + 40))
release
sleep 0.5
smoke_screenshot tracking-guide
moved=$(column_find $lane 40 740 "$guide")
[ "$moved" = "$((gy + 40))" ] || smoke_fail "the guide is at y ${moved:-nowhere}, not $((gy + 40))"

smoke_key Escape
smoke_quit demo 20
