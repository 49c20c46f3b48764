# The Graphics Browser worked by a person: art libraries written by
# artlib-generate into the program folder's LIBS (square, row and column
# ones, one of 600 graphics for a long listing) and elsewhere, and a document
# with an empty art box written by pagora_art_box_document. The document
# opened, the box double-clicked opens "Graphics Browser" on the library named
# after the product; another library chosen by the keyboard, Next and Prev
# change the preview and back, the row shape, all shapes and libraries listed
# and stopped by "Stop Search" (the count stays), Start Search lists them all
# again, a keyword typed searches them all and Clear Search lists all again; "Other Libraries..." with a file that is no library says "Invalid
# Library File." and asks again, Escape; a graphic chosen and OK puts it into
# the box (its pixels change), and the saved document names library and
# graphic. Screenshots of each step stay in the walk's output.

source "$SMOKE_ROOT/tools/smoke/pagora-steps.sh"
generate="$SMOKE_BUILD/pagora/art/artlib-generate"
writer="$SMOKE_BUILD/pagora/app/pagora_art_box_document"
[ -x "$generate" ] || smoke_fail "the art library generator is not built ($generate)"
[ -x "$writer" ] || smoke_fail "the art box document's writer is not built ($writer)"
pagora_workdir browser
browser="Graphics Browser"

mkdir -p "$work/LIBS" "$work/Other"
"$generate" --seed 11 --graphics 12 --type VYM --name "Nesbrik Graphics" --out "$work/LIBS/NESBRIK.VYM" --plain \
  --names | LC_ALL=C sort >"$work/nesbrik.names" || smoke_fail "artlib-generate failed"
"$generate" --seed 12 --graphics 9 --type VYM --name "The Quirell Animals" --out "$work/LIBS/ANIMALS.VYM" ||
  smoke_fail "artlib-generate failed"
"$generate" --seed 13 --graphics 6 --type XOD --name "Border Rows" --out "$work/LIBS/BORDERS.XOD" ||
  smoke_fail "artlib-generate failed"
"$generate" --seed 14 --graphics 6 --type QIW --name "Column Pillars" --out "$work/LIBS/PILLARS.QIW" ||
  smoke_fail "artlib-generate failed"
"$generate" --seed 15 --graphics 600 --type VYM --name "Huge Clip Art" --out "$work/LIBS/HUGE.VYM" ||
  smoke_fail "artlib-generate failed"
head -c 4000 /dev/urandom >"$work/Other/NOTALIB.VYM"
"$generate" --seed 16 --graphics 4 --type VYM --name "Other Shapes" --out "$work/Other/OTHER.VYM" ||
  smoke_fail "artlib-generate failed"
mkdir -p "$work/User Documents"
QT_QPA_PLATFORM=offscreen "$writer" "$work/User Documents/art.nbk" >"$SMOKE_OUT/$SMOKE_WALK-writer.log" 2>&1 ||
  smoke_fail "the art box document was not written"

smoke_start_display
mkdir -p "$work/User Documents"
pagora_start
smoke_key ctrl+o
smoke_wait_window "Open"
smoke_type "$work/User Documents/art.nbk"
smoke_key Return
smoke_wait_gone "Open"
smoke_wait_window "$frame"
sleep 1
smoke_screenshot opened


# control NAME: "X Y W H" of a control of the browser.
control() {
  local x y w h kind
  smoke_find_control "$browser" "$1"
  read -r x y w h kind <<<"$SMOKE_PLACE"
  echo "$x $y $w $h"
}
# shown TEXT: waits until the browser shows the text (its status line, a caption).
shown() { smoke_find_control "$browser" "$1"; }
# showing TEXT: whether the browser shows a control with the caption TEXT now.
showing() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' -v t="$1" '$1 == "Graphics Browser" && $4 == t { found = 1 } END { exit !found }'
}
status() {
  smoke_fresh_maps
  smoke_maps | awk -F'\t' '$1 == "Graphics Browser" && $3 == "id:1114" { print $4; exit }'
}
preview_sum() {
  local x y w h
  read -r x y w h <<<"$(control id:1109)"
  import -window root -crop "${w}x${h}+$x+$y" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
box_sum() { import -window root -crop "120x120+$((bx - 60))+$((by - 60))" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# A combo box's entry chosen by keys: its label's access key, then KEYS.
choose() { smoke_key "$1"; shift; smoke_key "$@"; sleep 0.3; }
# listed TEXT: waits until a listing has ended with the status TEXT.
listed() {
  local deadline=$((SECONDS + 40))
  until [ "$(status)" = "$1" ] && showing "Start Search"; do
    [ $SECONDS -lt $deadline ] || smoke_fail "the listing did not end with \"$1\" ($(status))"
    sleep 0.3
  done
}
# library_with TEXT: the libraries gone through from the first with Down
# (the order is the order they were found in) until one lists to TEXT.
library_with() {
  local tries
  choose alt+l Home
  for tries in 1 2 3 4 5 6; do
    smoke_key alt+l Down
    sleep 0.5
    local deadline=$((SECONDS + 40))
    until showing "Start Search"; do
      [ $SECONDS -lt $deadline ] || smoke_fail "a listing did not end ($(status))"
      sleep 0.3
    done
    smoke_log "library $tries: $(status)"
    [ "$(status)" = "$1" ] && return 0
  done
  smoke_fail "no library lists \"$1\""
}

# The box double-clicked in the middle of the view, where the page's middle is.
read -r vx vy vw vh _ <<<"$(smoke_find_control "$frame" id:59648; echo "$SMOKE_PLACE")"
bx=$((vx + vw / 2)) by=$((vy + vh / 2))
empty_box=$(box_sum)
xdotool mousemove "$bx" "$by" sleep 0.1 click --repeat 2 --delay 80 1
smoke_wait_window "$browser"
smoke_expect_title_buttons "$browser" close
# The square libraries listed, the one whose name begins with the product
# name's first five letters chosen: the nine graphics of "The Quirell
# Animals" and "No Graphic".
listed "9 Graphics Found"
smoke_screenshot opened-browser

# Another library, by the keyboard: "Nesbrik Graphics" lists its twelve.
library_with "12 Graphics Found"
# Its first graphic in the preview; Next and Prev move along the sorted list.
first=$(sed -n 1p "$work/nesbrik.names")
before=$(preview_sum)
smoke_click_control "$browser" id:1018          # Next
sleep 0.5
after=$(preview_sum)
[ "$after" != "$before" ] || smoke_fail "Next did not change the preview"
smoke_screenshot next
smoke_click_control "$browser" id:1019          # Prev
sleep 0.5
[ "$(preview_sum)" = "$before" ] || smoke_fail "Prev did not bring the first graphic's preview back"

# The row shape: its one library.
choose alt+s Down
listed "6 Graphics Found"
smoke_screenshot rows
# Any shape, all libraries: the long listing of the 600 graphics of "Huge
# Clip Art" stopped by "Stop Search"; what was found stays.
choose alt+s End
choose alt+l Home
smoke_click_control "$browser" "Stop Search"
sleep 1
stopped=$(status)
sleep 1
[ "$(status)" = "$stopped" ] || smoke_fail "the listing went on after Stop Search ($stopped, then $(status))"
found=${stopped%% *}
[ "$found" -gt 0 ] && [ "$found" -lt 633 ] || smoke_fail "Stop Search left \"$stopped\""
smoke_screenshot stopped
shown "Start Search"
# Start Search lists them all again.
smoke_click_control "$browser" "Start Search"
listed "633 Graphics Found"
smoke_screenshot all-listed

# A keyword search over every library, the huge one too: "Mountain" typed
# and Enter in the edit; looked at while it runs, and to its end it finds
# graphics of that name and keeps the rest out. Clear Search lists all again.
smoke_key alt+w
smoke_type "Mountain"
smoke_key Return
sleep 0.2
smoke_screenshot keyword-search-running
deadline=$((SECONDS + 40))
until showing "Start Search" && [ "$(status)" != "0 Graphics Found" ]; do
  [ $SECONDS -lt $deadline ] || smoke_fail "the keyword search did not end ($(status))"
  sleep 0.3
done
searched=$(status)
smoke_screenshot keyword-found
found=${searched%% *}
[ "$found" -gt 0 ] && [ "$found" -lt 633 ] || smoke_fail "the keyword search left \"$searched\""
smoke_click_control "$browser" "Clear Search"
listed "633 Graphics Found"

# "Other Libraries..." (the last entry, chosen by the End key): a file that
# is no library, typed over the proposed name and opened with Return, is
# refused with "Invalid Library File." and the file dialog comes again;
# Escape there goes back to the libraries listed. (The file dialog runs inside
# the key that chose the entry: Return and Escape must still reach it.)
choose alt+l End
smoke_wait_window "Open"
smoke_screenshot other-libraries
smoke_type "$work/Other/NOTALIB.VYM"   # over the proposed "*.VYM;*.XOD;*.QIW"
smoke_key Return
smoke_wait_window "The Quirell Nesbrik"
smoke_screenshot invalid-library
smoke_key Return
smoke_wait_window "Open"
smoke_key Escape
smoke_wait_gone "Open"
smoke_wait_window "$browser"
sleep 0.5
smoke_screenshot other-cancelled

# "Nesbrik Graphics" among the square libraries again, its third graphic
# chosen in the list and handed to the box by OK.
choose alt+s Home
library_with "12 Graphics Found"
chosen=$(sed -n 3p "$work/nesbrik.names")
smoke_key alt+g Home Down Down
sleep 0.5
smoke_screenshot chosen
smoke_click_control "$browser" OK
smoke_wait_gone "$browser"
smoke_wait_window "$frame"
sleep 1
smoke_screenshot box-with-graphic
[ "$(box_sum)" != "$empty_box" ] || smoke_fail "the box shows no graphic after OK"

# Saved: the document names the library and the graphic.
doc="$work/User Documents/art.nbk"
before_save=$(stat -c %Y.%s "$doc")
smoke_key ctrl+s
for i in $(seq 100); do [ "$(stat -c %Y.%s "$doc")" != "$before_save" ] && break; sleep 0.1; done
grep -aq "NESBRIK.VYM" "$doc" || smoke_fail "the saved document does not name the library"
grep -aqF "$chosen" "$doc" || smoke_fail "the saved document does not name the graphic \"$chosen\""

smoke_key alt+f x
smoke_quit pagora 15
