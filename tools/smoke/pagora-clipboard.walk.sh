# Pagora's text through the desktop's clipboard, read and written by other
# programs: typed text copied with Ctrl+C is RTF that pandoc reads and UTF-8
# text that xclip reads back whole; RTF that LibreOffice writes, offered by
# xclip as text/rtf alone, pastes with Ctrl+V; text with CR LF line ends
# pastes without the carriage returns; a second running Pagora pastes what
# the first copied.

SMOKE_DELAY=80                              # keys a little slower: the copies go through X
source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
command -v xclip >/dev/null || { smoke_log "xclip is not installed: walk skipped"; exit 0; }
pagora_workdir clipboard

smoke_start_display
smoke_layout hr
pagora_start
pagora_new
smoke_wait_window "$frame"
smoke_key alt+v 1                           # 100 %
sleep 0.3
# A text box drawn, double-clicked and typed into; on a busy machine the
# drag can come before the tool, so the box is drawn again until the text shows.
typed() { smoke_region_sum "$frame" 300 232 390 72; }
blank=$(typed)
for try in 1 2 3; do
  smoke_key Escape
  smoke_key alt+o t                         # Add Text Box
  sleep 0.8
  smoke_drag "$frame" 300 250 700 400
  sleep 0.8
  xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
  sleep 0.8
  smoke_type "Čakovec clipboard"
  sleep 0.5
  [ "$(typed)" != "$blank" ] && break
  smoke_log "no text shown after try $try: the box again"
done
[ "$(typed)" != "$blank" ] || smoke_fail "the typed text never showed"

# Everything selected and copied: what other programs read.
smoke_key ctrl+a ctrl+c
targets=""
for i in $(seq 50); do
  targets=$(xclip -selection clipboard -o -t TARGETS 2>/dev/null || true)
  echo "$targets" | grep -qx 'text/rtf' && break
  sleep 0.1
done
echo "$targets" | grep -qx 'text/rtf' || smoke_fail "the copy offers no text/rtf: $targets"
echo "$targets" | grep -q 'CF_TAMLNBKTEXT' || smoke_fail "the copy offers no private format: $targets"
text=$(xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null || true)
[ "$text" = "Čakovec clipboard" ] || smoke_fail "xclip read the text as \"$text\""
xclip -selection clipboard -o -t text/rtf > "$work/copied.rtf" 2>/dev/null || true
head -c 6 "$work/copied.rtf" | grep -q '{\\rtf1' || smoke_fail "the RTF copied does not begin {\\rtf1"
plain=$(pandoc -f rtf -t plain "$work/copied.rtf" 2>&1 || true)
echo "$plain" | grep -q "Čakovec clipboard" || smoke_fail "pandoc read the copied RTF as \"$plain\""

# Text with CR LF line ends, from another program: pasted without the CRs.
printf 'one\r\ntwo' | xclip -selection clipboard -t UTF8_STRING -i
sleep 0.3
smoke_key ctrl+a ctrl+v
sleep 0.5
smoke_key ctrl+a ctrl+c
sleep 0.5
xclip -selection clipboard -o -t UTF8_STRING > "$work/crlf.txt" 2>/dev/null || true
printf 'one\ntwo' | cmp -s - "$work/crlf.txt" || smoke_fail "CR LF text pasted as \"$(od -c "$work/crlf.txt" | head -2)\""

# RTF from LibreOffice, offered as text/rtf alone.
if command -v soffice >/dev/null; then
  printf '<html><body><p>From <b>Writer</b></p></body></html>' > "$work/writer.html"
  (cd "$work" && timeout 60 soffice --headless --convert-to rtf:"Rich Text Format" writer.html >/dev/null 2>&1) || true
  if [ -s "$work/writer.rtf" ]; then
    xclip -selection clipboard -t text/rtf -i "$work/writer.rtf"
    sleep 0.3
    smoke_key ctrl+a ctrl+v
    sleep 1
    smoke_screenshot clipboard-writer-pasted
    smoke_key ctrl+a ctrl+c
    sleep 0.5
    pasted=$(xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null || true)
    echo "$pasted" | grep -q "From Writer" || smoke_fail "Writer's RTF pasted as \"$pasted\""
  else
    smoke_log "LibreOffice wrote no RTF: that part skipped"
  fi
fi

# Between two running copies: what the first copies, a second one started
# beside it pastes (the first, hidden meanwhile, still holds the clipboard).
smoke_key ctrl+a
smoke_type "Pula i Osijek"
smoke_key ctrl+a ctrl+c
sleep 0.5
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
blank=$(typed)
for try in 1 2 3; do
  smoke_key Escape
  smoke_key alt+o t
  sleep 0.8
  smoke_drag "$frame" 300 250 700 400
  sleep 0.8
  xdotool mousemove --window "$(smoke_window_id "$frame")" 320 270 sleep 0.1 click --repeat 2 --delay 80 1
  sleep 0.8
  smoke_key ctrl+v
  sleep 1
  [ "$(typed)" != "$blank" ] && break
  smoke_log "nothing pasted in the second copy after try $try: the box again"
done
[ "$(typed)" != "$blank" ] || smoke_fail "the second copy showed nothing pasted"
smoke_screenshot clipboard-second-copy-pasted
smoke_key ctrl+a ctrl+c
sleep 0.5
pasted=$(xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null || true)
[ "$pasted" = "Pula i Osijek" ] || smoke_fail "the second copy pasted \"$pasted\""
smoke_key ctrl+e
sleep 0.3
smoke_key alt+f x
sleep 1
smoke_alive pagora-second && smoke_key n
smoke_quit pagora-second 20
cd "$work"
xdotool windowmap "$first"
smoke_wait_window "$frame" 20

smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
smoke_key alt+f x
sleep 1
smoke_alive pagora && smoke_key n            # the question whether to save: No
smoke_quit pagora 20
