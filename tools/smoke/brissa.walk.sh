# The cash register walked as its owner and a cashier, on the Croatian
# layout, in a fresh folder: the first user made (no login asked while no
# authorised user exists), a wrong login told, the right one opening the
# settings, an article with a new tariff of 22 % priced from its VPC, one
# sale of it (scanned twice, paid exactly in cash, not printed, the till left
# at the next cashier's login), the code lists of another program merged from
# a diskette (Paradox files written by pxlib), the X report prepared and
# reviewed, the day closed with a Z after her login, and both reviews of
# closings looked through page by page; the tables are read afterwards with
# sqlite3.

program="$SMOKE_BUILD/brissa/brissa"
[ -x "$program" ] || smoke_fail "the program is not built ($program)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-brissa-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

# A window's size on the screen (its client area, without the window manager's frame).
expect_size() {
  local id WIDTH HEIGHT
  id=$(smoke_window_id "$1")
  eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
  [ "${WIDTH}x${HEIGHT}" = "$2" ] || smoke_fail "\"$1\" is ${WIDTH}x${HEIGHT} on the screen, not $2"
  smoke_log "\"$1\" is $2 on the screen"
}

smoke_start_display
smoke_layout hr

cd "$work"
smoke_start brissa "$program"
smoke_wait_window "Brissa" 15

# The first user, authorised, with a password asked twice.
smoke_key alt+r
smoke_wait_window "Unos korisnika KASE"
smoke_key ctrl+End Return
smoke_key minus  # xdotool would read "-1" as an option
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

# The settings now ask for an authorised login: a wrong one, then hers.
smoke_key alt+k
smoke_wait_window "Prijava korisnika"
# The main window's title bar clicked while the login is up: the login keeps
# the keyboard, and the main window's menu key opens nothing over it.
smoke_modal_holds "Brissa" "Prijava korisnika" -- smoke_key alt+r
smoke_type kriva
smoke_key Return Return
smoke_wait_window "Pitanje"
smoke_key Return
smoke_wait_window "Prijava korisnika"
smoke_type tajna
smoke_key Return
smoke_wait_window 'Konfiguracija \(parametri \.\.\.\)'
expect_size 'Konfiguracija \(parametri \.\.\.\)' 600x544
smoke_key Escape
smoke_wait_gone 'Konfiguracija \(parametri \.\.\.\)'

# An article with a new tariff of 22 %: VPC 100 gives MPC 122.
smoke_key alt+u
smoke_wait_window "Unos artikala"
# The register ends 8 pixels below its button, no empty strip along its bottom.
expect_size "Unos artikala" 600x446
smoke_key ctrl+End Return
smoke_type 1
smoke_key Return
smoke_wait_window "Šifra artikla"
smoke_key Return
smoke_wait_window "Unos artikala"
smoke_type Mlijeko
smoke_key Return Return Return
smoke_type kom
smoke_key Return
smoke_type 22
smoke_key Return
smoke_wait_window "Tarifni broj poreza"
smoke_key Return
smoke_wait_window "Unos artikala"
smoke_type "Opća stopa"
smoke_key Return
smoke_type 22
smoke_key Return Return
smoke_type 100
smoke_key Return
sleep 0.3
smoke_key Escape
smoke_wait_gone "Unos artikala"

# One sale: the article's code twice (one line of 2), F9, the cash as offered.
smoke_key alt+o
smoke_wait_window "Prijava korisnika"
smoke_type tajna
smoke_key Return
smoke_wait_window "Blagajna"
for i in 1 2; do
  smoke_type 1
  smoke_wait_window "Unos šifre"
  smoke_key Return
  smoke_wait_window "Blagajna"
done
smoke_screenshot sale
smoke_key F9
smoke_wait_window "Naplata računa"
smoke_screenshot payment
smoke_key Return
smoke_wait_window "Pitanje"
asked=$(smoke_shown_texts "Pitanje")
smoke_key Return   # "Je li to cijeli račun ?"
smoke_wait_another "Pitanje" "$asked"
smoke_key n        # not printed
# The next cashier's login: Esc, and yes to closing the till.
smoke_wait_window "Prijava korisnika"
smoke_key Escape
smoke_wait_window "Pitanje"
smoke_key Return
smoke_wait_gone "Blagajna"
smoke_wait_window "Brissa"

# Another program's articles and tariffs from the diskette in drive A, merged.
writer="$SMOKE_BUILD/platform/db/platform_db_px_writer"
[ -x "$writer" ] || smoke_fail "pxlib's writer is not built ($writer)"
mkdir -p "$work/drives/a"
printf '40\tČaj od šipka\t2\tkut\t3850007654321\t1\t16\t4\t20\n' | iconv -f utf-8 -t cp1250 >"$work/art.tsv"
printf '1\t25\tPDV 25 %%\t\t25\n' >"$work/por.tsv"
"$writer" --fields "Sifra:A40,Naziv:A60,Code:I,JedMjere:A4,BarCode:A13,Tarifa:I,Cijena1:N,Porez:N,Cijena2:N" \
  "$work/drives/a/DUDE_ART.DB" "$work/art.tsv"
"$writer" --fields "Code:+,Tarifa:A10,Naziv:A40,Stopa2:N,Stopa3:N" "$work/drives/a/POR_RN.DB" "$work/por.tsv"
smoke_key alt+m
smoke_wait_window "Prijava korisnika"
smoke_type tajna
smoke_key Return
smoke_wait_window 'Prijenos šifarnika \.\.'
smoke_screenshot import
smoke_key Return
smoke_wait_window "Pitanje"
asked=$(smoke_shown_texts "Pitanje")
smoke_key Return   # keep the register's articles, add the new
smoke_wait_another "Pitanje" "$asked"
smoke_key Return   # the diskette is in drive A:
smoke_wait_gone 'Prijenos šifarnika \.\.'
smoke_wait_window "Brissa"

# The X report, no login: prepared, its review on each of its four pages.
smoke_key alt+x
smoke_wait_window 'Pregled prometa \(X\)'
smoke_screenshot x-report
smoke_key Return   # "Pripremi stanje (X)"; the focus goes to the review
smoke_key Return   # "Pregled stanja (X)"
smoke_wait_window 'Promet blagajne \(X\)'
smoke_screenshot x-review-0
for page in o d a; do
  smoke_key alt+$page
  sleep 0.3
  smoke_screenshot x-review-$page
done
smoke_key Escape
smoke_wait_window 'Pregled prometa \(X\)'
smoke_key Escape
smoke_wait_window "Brissa"

# The Z closing: her login, the closing's number, yes to the question, the notice.
smoke_key alt+z
smoke_wait_window "Prijava korisnika"
smoke_type tajna
smoke_key Return
smoke_wait_window "Zaključak br. 1"
smoke_screenshot closing
smoke_key Return
smoke_wait_window "Pitanje"
smoke_screenshot question
asked=$(smoke_shown_texts "Pitanje")
smoke_key Return   # "Jeste li sigurni ..."
smoke_wait_another "Pitanje" "$asked"
smoke_screenshot closed
smoke_key Return   # "Vora je zaključena."
smoke_wait_gone "Zaključak br. 1"
smoke_wait_window "Brissa"

# The reviews by closing and by day after her login, every page of each.
for review in p:'Blagajnička izvješća po zaključcima':kotapds d:'Dnevni prometi blagajne':kozapds; do
  IFS=: read -r key title pages <<<"$review"
  smoke_key alt+$key
  smoke_wait_window "Prijava korisnika"
  smoke_type tajna
  smoke_key Return
  smoke_wait_window "$title"
  for ((i = 0; i < ${#pages}; i++)); do
    page=${pages:i:1}
    smoke_key alt+$page
    sleep 0.3
    smoke_screenshot review-$key-$i
  done
  smoke_key Escape
  smoke_wait_window "Brissa"
done

smoke_close "Brissa"
smoke_wait_window "Pitanje"
smoke_key Return
smoke_quit brissa

store="$work/lokal/tables.sqlite"
command -v sqlite3 >/dev/null || smoke_fail "sqlite3 is missing (tools/packages.txt)"
got=$(sqlite3 "$store" 'select Sifra, Naziv, JedMjere, Cijena1, Porez, Cijena2 from "ART_RN" order by Code')
want=$(printf '1|Mlijeko|kom|100.0|22.0|122.0\n40|Čaj od šipka|kut|16.0|4.0|20.0')
[ "$got" = "$want" ] || smoke_fail "the articles are \"$got\""
smoke_log "the articles are \"$got\" (the register's and the diskette's)"
tariffs=$(sqlite3 "$work/global/tables.sqlite" 'select Tarifa, Naziv, Stopa3 from "POR_RN"')
[ "$tariffs" = "25|PDV 25 %|25.0" ] || smoke_fail "the tariffs are \"$tariffs\""
user=$(sqlite3 "$store" 'select Sifra, UserName, Vlasnik, substr(Password, 1, 1), length(Password) from "USERS"')
[ "$user" = '-1|Ana Anić|1|$|52' ] || smoke_fail "the user is \"$user\""
smoke_log "the user is \"$user\" (the password kept as its digest)"
# The receipt went into the archive of closing 1 and left the receipt tables.
receipt=$(sqlite3 "$store" 'select Prijenos, Broj, Vrsta, Vrijednost, Gotovina, Uplaceno, Placanje > 0 from "RN2"')
[ "$receipt" = "1|1|I|244.0|244.0|244.0|1" ] || smoke_fail "the archived receipt is \"$receipt\""
lines=$(sqlite3 "$store" 'select Broj, Stavka, Kolicina, Vrijednost from "RN2S"')
[ "$lines" = "1|1|2.0|244.0" ] || smoke_fail "the archived lines are \"$lines\""
left=$(sqlite3 "$store" 'select (select count(*) from "RN") + (select count(*) from "RNS")')
[ "$left" = "0" ] || smoke_fail "$left rows are left in the receipt tables"
closing=$(sqlite3 "$store" 'select Prijenos, RN, Vrijednost, Gotovina from "RN4"')
[ "$closing" = "1|1|244.0|244.0" ] || smoke_fail "the closing is \"$closing\""
smoke_log "the receipt \"$receipt\" with \"$lines\" is in closing \"$closing\""
