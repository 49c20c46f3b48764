# New things put on the page by a person: Objects > Add Graphic > Square
# Graphic opens the Graphics Browser on an art library artlib-generate wrote
# into the program folder's LIBS; a graphic chosen and OK places it on the
# page, selected (Ctrl+C then offers the group data to the desktop); Ctrl+Z
# takes it away and Ctrl+Z again puts it back. Objects > Import Image: the
# picture dialog's folder typed, a BMP ImageMagick wrote chosen in the list
# shows in the preview, the Darken/Lighten slider moved changes the preview,
# a crop drawn on it, and the picture placed shows a part of the picture
# only (its red left half, not its blue right half). Then a second running
# copy: its graphic dragged with the mouse onto the first copy's page.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
command -v xclip >/dev/null || { smoke_log "xclip is not installed: walk skipped"; exit 0; }
command -v convert >/dev/null || { smoke_log "ImageMagick is not installed: walk skipped"; exit 0; }
generate="$SMOKE_BUILD/pagora/art/artlib-generate"
[ -x "$generate" ] || smoke_fail "the art library generator is not built ($generate)"
pagora_workdir placing
browser="Graphics Browser"

mkdir -p "$work/LIBS" "$work/pics"
"$generate" --seed 21 --graphics 5 --type VYM --name "Nesbrik Shapes" --out "$work/LIBS/SHAPES.VYM" ||
  smoke_fail "artlib-generate failed"
# A picture of 400 x 200: a red left half, a blue right half.
convert -size 200x200 xc:'#C82020' xc:'#2040C8' +append -type truecolor BMP3:"$work/pics/halves.bmp" ||
  smoke_fail "ImageMagick wrote no BMP"

smoke_start_display
pagora_start
pagora_new
smoke_wait_window "$frame"
smoke_key alt+v 1                           # 100 %
page() { smoke_region_sum "$frame" 100 90 900 640; }
# How many pixels of a colour (#RRGGBB) the page shows.
page_colour() {
  local id X Y WIDTH HEIGHT SCREEN WINDOW
  id=$(smoke_window_id "$frame")
  eval "$(xdotool getwindowgeometry --shell "$id")"
  import -window root -crop "900x640+$((X + 100))+$((Y + 90))" -depth 8 -format %c histogram:info:- 2>/dev/null |
    awk -v c="$1" 'index($0, c) { sum += $1 } END { print sum + 0 }'
}
# The page drawn at 100 % (its cyan margin guides show) and settled.
for i in $(seq 100); do [ "$(page_colour '#00FFFF')" -gt 500 ] && break; sleep 0.2; done
[ "$(page_colour '#00FFFF')" -gt 500 ] || smoke_fail "the new document's page never showed"
blank=$(smoke_settled page)

# offers FORMAT: whether the desktop's clipboard offers a format (waited for).
offers() {
  local i
  for i in $(seq 50); do
    xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -q "$1" && return 0
    sleep 0.1
  done
  return 1
}
status() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' '$1 == "Graphics Browser" && $3 == "id:1114" { print $4; exit }'
}

# Add Graphic: the square graphics of the one library listed, the second chosen.
smoke_key alt+o g s
smoke_wait_window "$browser"
deadline=$((SECONDS + 40))
until [ "$(status)" = "5 Graphics Found" ]; do
  [ $SECONDS -lt $deadline ] || smoke_fail "the browser did not list the library's five graphics ($(status))"
  sleep 0.3
done
smoke_key alt+g Home Down
sleep 0.5
smoke_screenshot placing-browser
smoke_click_control "$browser" OK
smoke_wait_gone "$browser"
smoke_wait_window "$frame"
placed=$(smoke_changed "$blank" page)
smoke_screenshot placing-graphic-added
[ "$placed" != "$blank" ] || smoke_fail "the graphic chosen does not show on the page"
echo -n | xclip -selection clipboard -i
smoke_key ctrl+c
offers CF_TAMLNBK1CGROUP || smoke_fail "the added graphic is not selected: Ctrl+C offers no group data"
smoke_key ctrl+z
[ "$(smoke_changed "$placed" page)" = "$blank" ] || smoke_fail "Undo left the added graphic on the page"
smoke_screenshot placing-graphic-undone
smoke_key ctrl+z
[ "$(smoke_changed "$blank" page)" = "$placed" ] || smoke_fail "Redo did not put the graphic back as it was, selected"
smoke_key Delete
[ "$(smoke_changed "$placed" page)" = "$blank" ] || smoke_fail "Delete left the graphic put back by Redo"

# Import Image through the picture dialog.
smoke_key alt+o i Return                    # Import Image... (Tint shares its letter)
dialog="Import Image"
smoke_wait_window "$dialog"
smoke_type "$work/pics"
smoke_key Return                            # into the folder
sleep 0.5
preview_sum() {
  local x y w h
  smoke_find_control "$dialog" id:1022
  read -r x y w h _ <<<"$SMOKE_PLACE"
  import -window root -crop "${w}x${h}+$x+$y" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
empty_preview=$(smoke_settled preview_sum)
smoke_find_control "$dialog" id:1120
read -r lx ly lw lh _ <<<"$SMOKE_PLACE"
xdotool mousemove $((lx + 20)) $((ly + 8)) sleep 0.1 click 1   # "[..]"
smoke_key Down                              # the picture
shown=$(smoke_changed "$empty_preview" preview_sum)
smoke_screenshot placing-picture-dialog
[ "$shown" != "$empty_preview" ] || smoke_fail "the picture chosen does not show in the preview"
# Lighter: the slider's keys, three steps up.
smoke_click_control "$dialog" id:1053
smoke_key Right Right Right
lighter=$(smoke_changed "$shown" preview_sum)
smoke_screenshot placing-picture-lighter
[ "$lighter" != "$shown" ] || smoke_fail "the Darken/Lighten slider did not change the preview"
smoke_key Left Left Left
[ "$(smoke_changed "$lighter" preview_sum)" = "$shown" ] ||
  smoke_fail "the slider back at its middle does not show the unaltered preview"
smoke_key Right Right
smoke_changed "$shown" preview_sum >/dev/null
smoke_find_control "$dialog" id:1022
read -r px py pw ph _ <<<"$SMOKE_PLACE"
lit=$(smoke_pixel $((px + pw / 4)) $((py + ph / 2)))   # the lightened red
# (import may answer 16 bits a channel)
[ ${#lit} = 13 ] && lit="#${lit:1:2}${lit:5:2}${lit:9:2}"
# The crop: the left third of the shown picture, within its red half.
smoke_find_control "$dialog" id:1022
read -r px py pw ph _ <<<"$SMOKE_PLACE"
xdotool mousemove $((px + pw / 8)) $((py + ph / 3)) sleep 0.1 mousedown 1
for i in 1 2 3 4 5; do
  xdotool mousemove $((px + pw / 8 + pw / 5 * i / 5)) $((py + ph / 3 + ph / 4 * i / 5)) sleep 0.05
done
xdotool mouseup 1
sleep 0.5
smoke_screenshot placing-picture-cropped
smoke_click_control "$dialog" "Open" button
smoke_wait_gone "$dialog"
smoke_wait_window "$frame"
sleep 1
imported=$(smoke_changed "$blank" page)
smoke_screenshot placing-picture-placed
[ "$imported" != "$blank" ] || smoke_fail "the imported picture does not show on the page"
shade=$(page_colour "$lit")
[ "$shade" -gt 500 ] || smoke_fail "the placed picture does not show the lightened red of the preview ($lit: $shade pixels)"
blue=$(page_colour '#2040C8')
[ "$blue" -lt 50 ] || smoke_fail "the cropped picture still shows its blue half ($blue pixels)"
smoke_key ctrl+z
[ "$(smoke_changed "$imported" page)" = "$blank" ] || smoke_fail "Undo left the imported picture on the page"

# A picture dragged from another program's window onto the page: it lands
# under the pointer at 10 twips a pixel, selected, and is no undo step.
source_bin="$SMOKE_BUILD/pagora/app/pagora_drag_source"
[ -x "$source_bin" ] || smoke_fail "the drag source is not built ($source_bin)"
smoke_start drag-source "$source_bin"
smoke_wait_window "Drag Source"
xdotool windowmove "$(smoke_window_id "Drag Source")" 1060 820
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$(smoke_window_id "Drag Source")")"
sx=$((X + 100)) sy=$((Y + 80))
eval "$(xdotool getwindowgeometry --shell "$(smoke_window_id "$frame")")"
tx=$((X + 500)) ty=$((Y + 400))
[ "$(smoke_settled page_colour '#00A000')" = 0 ] || smoke_fail "green on the page before the drop"
xdotool mousemove "$sx" "$sy" sleep 0.2 mousedown 1
for i in $(seq 12); do
  xdotool mousemove $((sx + (tx - sx) * i / 12)) $((sy + (ty - sy) * i / 12)) sleep 0.1
done
xdotool mousemove "$tx" "$ty" sleep 0.3 mousemove $((tx + 2)) $((ty + 2)) sleep 0.3 mouseup 1
green=$(smoke_changed 0 page_colour '#00A000')
smoke_screenshot placing-dropped
[ "$green" -gt 2000 ] || smoke_fail "the dragged picture does not show on the page ($green green pixels)"

smoke_key alt+f x
sleep 1
smoke_alive pagora && smoke_key n
smoke_quit pagora 20
