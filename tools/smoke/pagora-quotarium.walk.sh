# The Quotarium worked by a person in the program itself: quotation libraries
# written into the program folder's LIBS (Windows 1252 with CR LF: a small
# "Quotarium Classics" and a "Big Book of Verses" of 2,000,000 short records,
# a pass long enough to be stopped on a loaded machine). A text box drawn and
# edited, Text > Quotarium... opens the dialog on "Quotarium Classics";
# "Roses" typed and "All Libraries" chosen search both, looked at while the
# pass runs (the busy animation where the text stands) and ended by "Stop
# Search" with the one quotation of the roses found; Start Search runs it to its end; the quotation is chosen, its text
# shown, and OK puts it into the box. Screenshots of each step stay in the
# walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
pagora_workdir quotarium
quotarium="Quotarium"

mkdir -p "$work/LIBS"
python3 - "$work/LIBS" <<'PY' || smoke_fail "the quotation libraries were not written"
import sys
folder = sys.argv[1]
def library(name, records):
    text = "Quotes and Verses, " + name + "\n" + records
    return text.replace("\n", "\r\n").encode("cp1252")
classics = """%Friendship
friend loyalty
A friend is one soul abiding in two bodies.
%
life roses stop
Stop and smell the roses, for life is short
and the garden is wide.
%
work love
Work is love made visible, said the café’s owner.
%Patience
wait time
All things come to those who wait.
"""
open(folder + "/A-CLASSICS.QNV", "wb").write(library("Quotarium Classics", classics))
big = "".join("%%V%07d\nverse\nThe %d. verse.\n" % (i, i) for i in range(2000000))
open(folder + "/BIG.QNV", "wb").write(library("Big Book of Verses", big))
PY

count() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' -v t="$quotarium" '$1 == t && $3 == "id:1217" { print $4; exit }'
}
showing() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' -v q="$quotarium" -v t="$1" '$1 == q && $4 == t { found = 1 } END { exit !found }'
}
# listed TEXT: waits until a pass has ended with the count TEXT.
listed() {
  local deadline=$((SECONDS + 60))
  until [ "$(count)" = "$1" ] && showing "Start Search"; do
    [ $SECONDS -lt $deadline ] || smoke_fail "the pass did not end with \"$1\" ($(count))"
    sleep 0.3
  done
}

smoke_start_display
pagora_start
pagora_new_saved quotarium

smoke_key alt+v 1                           # 100 %
sleep 0.3
smoke_key alt+o t                           # Add Text Box
sleep 0.2
smoke_drag "$frame" 200 200 760 420
box() { smoke_region_sum "$frame" 200 182 560 238; }
empty=$(smoke_settled box)
xdotool mousemove --window "$(smoke_window_id "$frame")" 220 220 sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.5
smoke_type "Quote: "
typed=$(smoke_changed "$empty" box)

# Text > Quotarium...: the Quotarium library chosen and listed.
smoke_menu "$frame" "Text" "Quotarium..."
smoke_wait_window "$quotarium"
smoke_expect_title_buttons "$quotarium" close
listed "4 Verses Found"
smoke_screenshot opened

# "Roses" in all libraries: a long pass, looked at while it runs, ended by
# Stop Search with the quotation of the roses found in the first library.
# The button is clicked where it stood before the pass, as soon as it reads
# "Stop Search": on an idle machine the whole pass takes a second or two, and
# should it end first, the click starts the same search again, which ends
# with the same count.
smoke_find_control "$quotarium" "Start Search"
read -r bx by bw bh _ <<<"$SMOKE_PLACE"
smoke_key alt+w
smoke_type "Roses"
smoke_key alt+l Home
deadline=$((SECONDS + 10))
until showing "Stop Search"; do
  [ $SECONDS -lt $deadline ] || smoke_fail "choosing \"All Libraries\" started no pass"
done
smoke_screenshot long-pass
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) sleep 0.05 click 1
sleep 0.2
listed "1 Verses Found"
smoke_screenshot stopped
# Start Search runs it to its end: still the one quotation (waited for
# until the button reads "Start Search" again).
smoke_click_control "$quotarium" "Start Search"
listed "1 Verses Found"
smoke_screenshot found

# Chosen in the list ("Stop and smell the roses,...", its first words) and
# handed to the box by OK.
smoke_key alt+v Home
sleep 0.3
smoke_screenshot chosen
smoke_click_control "$quotarium" OK
smoke_wait_gone "$quotarium"
smoke_wait_window "$frame"
quoted=$(smoke_changed "$typed" box)
smoke_screenshot quoted
[ "$quoted" != "$typed" ] || smoke_fail "OK put nothing into the box"

smoke_key ctrl+e                            # Exit Text Editing
sleep 0.3
smoke_key ctrl+s
smoke_file_changed "$work/User Documents/quotarium.nbk" "$work/empty.nbk" || smoke_fail "Save did not write the text"
smoke_key alt+f x
smoke_quit pagora 20
