# Pictures in Pagora worked by a person: a PCX picture written by ImageMagick
# imported through Objects > Import Image and its dialog, copied with Ctrl+C
# (xclip reads it back as image/png and image/bmp that decode to the
# picture's size), looked at with the page at 100 % and 400 %, Undo taking
# the picture off the page again, and the program left without saving.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
command -v xclip >/dev/null || { smoke_log "xclip is not installed: walk skipped"; exit 0; }
command -v convert >/dev/null || { smoke_log "ImageMagick is not installed: walk skipped"; exit 0; }
pagora_workdir pictures

# A picture of 320 x 240: four coloured quarters with a black diagonal.
convert -size 160x120 xc:'#d02020' xc:'#2040d0' +append \( -size 160x120 xc:'#20a040' xc:'#f0c000' +append \) \
  -append -stroke black -strokewidth 6 -draw 'line 0,0 319,239' -type truecolor PCX:"$work/quarters.pcx" \
  || smoke_fail "ImageMagick wrote no PCX"

smoke_start_display
pagora_start
pagora_new
smoke_wait_window "$frame"
smoke_key alt+v 1                           # 100 %
sleep 0.5
page() { smoke_region_sum "$frame" 200 150 600 450; }
blank=$(page)

smoke_key alt+o i Return                    # Import Image... (Tint shares its letter)
smoke_wait_window "Import Image"
smoke_screenshot pictures-dialog
smoke_type "$work/quarters.pcx"
smoke_key Return
smoke_wait_gone "Import Image"
smoke_wait_window "$frame"
sleep 1
smoke_screenshot pictures-imported-100
imported=$(page)
[ "$imported" != "$blank" ] || smoke_fail "the imported picture does not show"

# Copied: what other programs read.
smoke_key ctrl+c
targets=""
for i in $(seq 50); do
  targets=$(xclip -selection clipboard -o -t TARGETS 2>/dev/null || true)
  echo "$targets" | grep -qx 'image/png' && break
  sleep 0.1
done
echo "$targets" | grep -qx 'image/png' || smoke_fail "the copy offers no image/png: $targets"
echo "$targets" | grep -qx 'image/bmp' || smoke_fail "the copy offers no image/bmp: $targets"
xclip -selection clipboard -o -t image/png > "$work/copied.png" 2>/dev/null || true
size=$(identify -format '%wx%h' "$work/copied.png" 2>/dev/null || true)
[ "$size" = "320x240" ] || smoke_fail "xclip's image/png decodes as \"$size\", not the 320x240 picture"
# the picture's top-left quarter is red, its bottom-right one yellow
pixel=$(convert "$work/copied.png" -format '%[pixel:p{40,100}]' info: 2>/dev/null || true)
echo "$pixel" | grep -Eq '^s?rgb\(208,32,32\)$' || smoke_fail "the copied picture's red quarter reads $pixel"
xclip -selection clipboard -o -t image/bmp > "$work/copied.bmp" 2>/dev/null || true
[ "$(identify -format '%wx%h' "$work/copied.bmp" 2>/dev/null || true)" = "320x240" ] \
  || smoke_fail "xclip's image/bmp does not decode to the picture"

# Looked at closer: the selection dropped by a click on the page's margin (the
# arrow keys then scroll), 400 %, and the view paged down and right to the
# picture, placed at the middle of the window at 100 %.
red() {  # the share of the screen in the picture's red
  import -window root "$work/screen.png" 2>/dev/null
  convert "$work/screen.png" -fill black +opaque 'rgb(208,32,32)' -fill white -opaque 'rgb(208,32,32)' \
    -colorspace gray -format '%[fx:mean>0.001]' info: 2>/dev/null
}
xdotool mousemove --window "$(smoke_window_id "$frame")" 215 400 sleep 0.1 click 1
sleep 0.5
smoke_key alt+v 4                           # 400 %
sleep 1
smoke_key shift+Down shift+Right
sleep 1
smoke_screenshot pictures-400
[ "$(red)" = 1 ] || smoke_fail "the picture does not show at 400 %"
smoke_key alt+v 1
sleep 0.8
smoke_screenshot pictures-back-100
[ "$(red)" = 1 ] || smoke_fail "the picture does not show at 100 % again"

smoke_key ctrl+z                            # Undo Graphic
sleep 0.8
smoke_screenshot pictures-undone
[ "$(page)" != "$imported" ] || smoke_fail "Undo left the picture on the page"

smoke_key alt+f x
sleep 1
smoke_alive pagora && smoke_key n           # the question whether to save: No
smoke_quit pagora 20
