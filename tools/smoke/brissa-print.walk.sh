# A cashier's receipts through the real print server, on the Croatian layout,
# in a fresh folder whose Vora.ini (code page 1250) prints each line as it is
# entered: the owner and an article made, a quantity too big for the receipt
# refused in the keypad, then a receipt whose print server is killed in the
# middle and started again, "Da" to the retry question, and the receipt read
# back from the servers' PDFs with pdftotext (each line once, in order); then
# the X report, the Z closing and both reviews printed through the server and
# read back; the settings file stays in code page 1250.

program="$SMOKE_BUILD/brissa/brissa"
server="$SMOKE_BUILD/platform/dde/printserver/qelmar-server"
[ -x "$program" ] || smoke_fail "the program is not built ($program)"
[ -x "$server" ] || smoke_fail "the print server is not built ($server)"
command -v pdftotext >/dev/null || smoke_fail "pdftotext is missing (tools/packages.txt)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-brissa-print-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT
mkdir -m 700 "$work/dde"
export DDE_SOCKET_DIR="$work/dde"

smoke_start_display
smoke_layout hr

cd "$work"
# Slot COM2 (Item5) onto PDFs; the header's first line in code page 1250.
printf '[Item5]\nOutput=pdf\nPath=prints\n' >QelmarServer.ini
printf '[SysDude]\r\nParaIspis=1\r\nNaziv1=Dućan Đurđa\r\nRedova=1\r\n' | iconv -f utf-8 -t cp1250 >Vora.ini
start_server() {
  smoke_start server "$server" --settings "$work/QelmarServer.ini"
  local tries=0
  until [ -S "$work/dde/ZURIZOVE.QelmarServer" ] || [ -n "$(ls "$work/dde" 2>/dev/null)" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || smoke_fail "the print server did not start"
    sleep 0.05
  done
  sleep 0.3
}
start_server
smoke_start brissa "$program"
smoke_wait_window "Brissa" 15

# The owner, authorised.
smoke_key alt+r
smoke_wait_window "Unos korisnika KASE"
smoke_key ctrl+End Return
smoke_key minus
smoke_type 1
smoke_key Return
smoke_wait_window "Korisničko ime"
smoke_key Return
smoke_wait_window "Unos korisnika KASE"
smoke_type "Ana Anić"
smoke_key Return
smoke_type tajna
smoke_key Return
smoke_wait_window "Ponovite šifru"
smoke_type tajna
smoke_key Return
smoke_wait_window "Unos korisnika KASE"
smoke_key space Escape
smoke_wait_gone "Unos korisnika KASE"

# Two articles: 1 "Mlijeko" at 122 Kn (22 % on VPC 100) and 2 "Šećer" at 10 Kn.
smoke_key alt+u
smoke_wait_window "Unos artikala"
for article in 1:Mlijeko:100 2:Šećer:10; do
  IFS=: read -r code name vpc <<<"$article"
  smoke_key ctrl+End Return
  smoke_type "$code"
  smoke_key Return
  smoke_wait_window "Šifra artikla"
  smoke_key Return
  smoke_wait_window "Unos artikala"
  smoke_type "$name"
  smoke_key Return Return Return
  smoke_type kom
  smoke_key Return
  smoke_type 22
  smoke_key Return
  if [ "$code" = 1 ]; then
    smoke_wait_window "Tarifni broj poreza"
    smoke_key Return
    smoke_wait_window "Unos artikala"
    smoke_type "Opća stopa"
    smoke_key Return
    smoke_type 22
    smoke_key Return
  fi
  smoke_key Return
  smoke_type "$vpc"
  smoke_key Return
  sleep 0.3
done
smoke_key Escape
smoke_wait_gone "Unos artikala"

smoke_key alt+o
smoke_wait_window "Prijava korisnika"
smoke_type tajna
smoke_key Return
smoke_wait_window "Blagajna"
scan() {
  smoke_type "$1"
  smoke_wait_window "Unos šifre"
  smoke_key Return
  smoke_wait_window "Blagajna"
}

# A quantity of 1000000000 is refused in the keypad; Esc leaves the line at 1.
scan 2
smoke_key KP_Multiply
smoke_wait_window "Količina"
smoke_type 1000000000
smoke_key Return
smoke_wait_window "Pitanje"
smoke_screenshot refused-quantity
smoke_key Return
smoke_wait_window "Količina"
smoke_key Escape
smoke_wait_window "Blagajna"

# Lines print two behind the entry; the server is killed after the first ones.
scan 1
scan 2
scan 1
sleep 0.5
kill -KILL "${SMOKE_PROGRAM_PID[server]}"
wait "${SMOKE_PROGRAM_PID[server]}" 2>/dev/null || true
unset "SMOKE_PROGRAM_PID[server]"
smoke_log "the print server killed in the middle of the receipt"
smoke_type 2
smoke_wait_window "Unos šifre"
smoke_key Return
smoke_wait_window "Pitanje"
smoke_screenshot retry-question
start_server
smoke_key Return   # "Da": a new conversation
smoke_wait_window "Blagajna"
scan 1
smoke_key F9
smoke_wait_window "Naplata računa"
smoke_key Return
smoke_wait_window "Pitanje"
smoke_key Return   # "Je li to cijeli račun ?"
smoke_wait_window "Prijava korisnika"
smoke_key Escape
smoke_wait_window "Pitanje"
smoke_key Return
smoke_wait_gone "Blagajna"
smoke_wait_window "Brissa"
# The X report prepared and its first page printed (F5), the day closed with a
# Z, and the first page of both reviews printed: each a print run of its own.
smoke_key alt+x
smoke_wait_window 'Pregled prometa \(X\)'
smoke_key Return   # "Pripremi stanje (X)"
smoke_key Return   # "Pregled stanja (X)"
smoke_wait_window 'Promet blagajne \(X\)'
smoke_key F5
sleep 1
smoke_wait_window 'Promet blagajne \(X\)'
smoke_key Escape
smoke_wait_window 'Pregled prometa \(X\)'
smoke_key Escape
smoke_wait_window "Brissa"
smoke_key alt+z
smoke_wait_window "Prijava korisnika"
smoke_type tajna
smoke_key Return
smoke_wait_window "Zaključak br. 1"
smoke_key Return
smoke_wait_window "Pitanje"
asked=$(smoke_shown_texts "Pitanje")
smoke_key Return   # "Jeste li sigurni ..."
smoke_wait_another "Pitanje" "$asked"
smoke_key Return   # "Vora je zaključena."
smoke_wait_gone "Zaključak br. 1"
smoke_wait_window "Brissa"
for review in p:'Blagajnička izvješća po zaključcima' d:'Dnevni prometi blagajne'; do
  IFS=: read -r key title <<<"$review"
  smoke_key alt+$key
  smoke_wait_window "Prijava korisnika"
  smoke_type tajna
  smoke_key Return
  smoke_wait_window "$title"
  smoke_key F5
  sleep 1
  smoke_wait_window "$title"
  smoke_key Escape
  smoke_wait_window "Brissa"
done

smoke_close "Brissa"
smoke_wait_window "Pitanje"
smoke_key Return
smoke_quit brissa

# Each line printed as a job of its own: the killed server's PDF holds the
# lines it printed before it went, the restarted server's the rest of the
# receipt; together the receipt whole, each line once, in order.
pdfs=($(ls prints/*.pdf 2>/dev/null | sort))
[ ${#pdfs[@]} = 5 ] || smoke_fail "${#pdfs[@]} PDFs were printed: $(ls prints 2>&1)"
# The receipt's two (the killed server's and the restarted one's), then the
# X report's, the closing's and the day's recapitulation.
text=$(pdftotext -layout "${pdfs[0]}" -)$'\n'$(pdftotext -layout "${pdfs[1]}" -)
for i in 2 3 4; do
  report=$(pdftotext -layout "${pdfs[$i]}" -)
  title=$(grep -o 'REKAPITULACIJA PO KORISNICIMA.*\|ZAKLJUCAK BR. 1\|ZA DAN [0-9.]*' <<<"$report" | head -1)
  grep -q 'Ana Anic' <<<"$report" && grep -q 'Gotovina *396' <<<"$report" ||
    smoke_fail "report ${pdfs[$i]} is not the day's turnover:"$'\n'"$report"
  smoke_log "printed: $title"
done
grep -q 'ZAKLJUCAK BR. 1' <<<"$(pdftotext -layout "${pdfs[3]}" -)" || smoke_fail "the closing's print is not closing 1"
grep -q 'ZA DAN' <<<"$(pdftotext -layout "${pdfs[4]}" -)" || smoke_fail "the day's print is not the day's"
smoke_log "the receipt as printed:"$'\n'"$text"
count() { grep -c -- "$1" <<<"$text"; }
# Code page 0 of the receipt printer prints the letters without their marks.
[ "$(count 'Mlijeko')" = 3 ] || smoke_fail "Mlijeko is on $(count 'Mlijeko') lines"
[ "$(count 'Secer')" = 3 ] || smoke_fail "Secer is on $(count 'Secer') lines"
order=$(grep -o -- 'Mlijeko\|Secer' <<<"$text" | tr '\n' ' ')
[ "$order" = "Secer Mlijeko Secer Mlijeko Secer Mlijeko " ] || smoke_fail "the lines came out as: $order"
[ "$(count 'Ducan Durda')" = 1 ] || smoke_fail "the header is on $(count 'Ducan Durda') lines"
[ "$(count 'Racun broj 1')" = 1 ] || smoke_fail "the receipt's number is on $(count 'Racun broj 1') lines"
[ "$(count 'UKUPNO, Gotovina: *396,00')" = 1 ] || smoke_fail "the total 396,00 is not there once"
# Vora.ini is still code page 1250 (the roll's switch rewrote it at the end of the receipt).
iconv -f cp1250 -t utf-8 Vora.ini | grep -q 'Naziv1=Dućan Đurđa' || smoke_fail "Vora.ini is no longer code page 1250"
if iconv -f utf-8 -t utf-8 Vora.ini >/dev/null 2>&1; then smoke_fail "Vora.ini was written in UTF-8"; fi
smoke_log "the receipt whole and once over two PDFs, the X, Z and day prints; Vora.ini in code page 1250"
