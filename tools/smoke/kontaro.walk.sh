# Kontaro walked as a person with a Croatian keyboard: the login with a wrong
# password (Croatian letters) answered, then the right one; each module's
# button and its first menu; the payment orders opened from the menu,
# maximised from its title bar, Croatian letters and the separators ; = [ ] \
# typed into its search (no key may run a menu command: a second window would
# show in the title); the chart of accounts with a class saved and a wrong one
# refused; an exchange rate entered through its code fields' pickers, its
# list previewed and printed into a PDF without a printer; the partners with
# a partner saved and their contact persons; a
# statement code refused in the statement layouts' dialog; the customers'
# journal and ageing previewed from their report dialog; a bank-statement
# head saved in the journal and left; two cash items saved in the cash journal and their accounts
# previewed from the cash reports' window; the general ledger's cards, closing,
# opening balance and report window each opened, tried and closed; the funds
# chart calculated by months and days, panned and animated; the index
# window closed with its access key and with the close button; the customers'
# cards, journal, voucher lines, transfer and carry-over opened and closed; a supplier
# invoice started and dropped; a user added in
# the users register, his type picked through "š" typed in its code field;
# the help box answered; the exit question answered.
# The middle of the screen shows whether a window is open inside the main
# window.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare kontaro

# Buttons, menus, fields and tabs are found by their names and captions on the
# program's map of shown controls.
on() { smoke_click_control "$main" "$@"; }
menu() { smoke_menu "$main" "$1" "$2"; }
# The module buttons down the left edge (the enabled ones) and each one's first menu.
declare -A first=([sbFinancijsko]="Financijsko knjigovodstvo" [sbKupci]="Saldakonti kupaca"
                  [sbDobavljaci]="Saldakonti dobavljača" [sbBlagajna]="Blagajničko poslovanje"
                  [sbFakturiranje]="Fakturiranje u veleprodaji" [sbRobno]="Robno knjigovodstvo"
                  [sbPlace]="Obračun plaća" [sbKadrovska]="Kadrovska evidencija"
                  [sbSifrarnici]="Osnovni šifrarnici" [sbSistem]="Prekidači"
                  [sbPorev]="Knjige ulaznih računa" [sbPomProgrami]="Virmani")

smoke_start_display
smoke_layout hr
cd "$work"
export HOME="$work"  # the user's settings and documents folder: the kept printer, the PDF printed without one
export CUPS_SERVER="$work/no-print-server"  # no printer, whatever this machine has
smoke_start kontaro "$kontaro_bin"

# The login: the list has the focus, Tab goes to the password. A wrong one
# gives the message (the product's title), Enter answers it and the password
# field takes the keyboard again; the right one opens the main window.
login="Identifikacija korisnika"
smoke_wait_window "$login" 20
smoke_key Tab
smoke_type 'čćžšđ'
smoke_key Return
smoke_wait_window "Kontaro"
smoke_key Return
smoke_wait_window "$login"
smoke_type 'korisnik'
smoke_key Return
smoke_wait_gone "$login"
smoke_wait_window "$main" 20

# Each module: its button swaps the menu bar; its first menu opens and Escape closes it.
for name in sbFinancijsko sbKupci sbDobavljaci sbBlagajna sbFakturiranje sbRobno sbPlace sbKadrovska sbSifrarnici sbSistem sbPorev sbPomProgrami; do
  on "$name"
  on "${first[$name]}" menu
  smoke_key Escape
  smoke_wait_window "$main"
done

# Payment orders: "Virmani" > "Virmani" of the module's menu, maximised from
# its title bar; the search field has the focus. Croatian letters and the
# separators typed; Ctrl+F4 closes the window. Had a key run a menu command
# and opened another window, it would still cover the work area now.
empty=$(area_colour)
menu "Virmani" "Virmani"
opened "the payment orders"
smoke_find_control "$main" "Virmani - nalozi za prijenos" QMdiSubWindow
read -r x y w h _ <<<"$SMOKE_PLACE"
xdotool mousemove $((x + w / 2)) $((y + 10)) sleep 0.05 click --repeat 2 --delay 80 1   # its title bar
sleep 0.3
on edTrazi
smoke_type 'čćžšđ ČĆŽŠĐ ;=[]\'
sleep 0.5
smoke_key ctrl+F4
emptied "a window is still open after Ctrl+F4: a typed key opened another one"
smoke_wait_window "$main" 5

# The chart of accounts ("Šifrarnici" > "Osnovni šifrarnici" > "Kontni plan"):
# a class typed and saved; an analytic class refused, its check's message and
# then "Neuspješno spremanje podataka!" each answered by Return; "Odustani",
# and "Izlaz" closes the window.
on sbSifrarnici
menu "Osnovni šifrarnici" "Kontni plan"
opened "the chart of accounts"
on bbUnos
smoke_type '1'
smoke_key Tab
smoke_type 'Dugotrajna imovina'
on bbSpremi
on bbUnos
smoke_type '2'
smoke_key Tab
smoke_type 'Kratkotrajna imovina'
on "Analitički konto" QRadioButton
on bbSpremi
smoke_wait_window "Kontaro"
smoke_key Return
smoke_wait_window "Obavijest"
smoke_key Return
smoke_wait_gone "Obavijest"
on bbOdustani
on bbUnos   # the cash account, analytic under class 1
smoke_type '1020'
smoke_key Tab
smoke_type 'Blagajna'
on "Analitički konto" QRadioButton
on bbSpremi
sleep 0.5
on bbIzlaz
emptied "the chart of accounts is still open after \"Izlaz\""

# The exchange rates ("Šifrarnici" > "Pomoćni šifrarnici" > "Tečajne liste"):
# a rate entered by Alt+U, its list and currency picked through a letter typed
# into each code field (Return hands the code back and moves on), its amounts
# typed and saved by Alt+S; "Izvještaji" opens the list's request, whose
# "Ispis" previews it (the page covers the window's middle) and, with
# "Pisaču", prints it: this machine has no printer, so the print goes without
# a question into the PDF file of the user's documents, which must hold the
# rate. Then "Izlaz" and Alt+Z close both windows.
on sbSifrarnici
menu "Pomoćni šifrarnici" "Tečajne liste"
opened "the exchange rates"
smoke_key alt+u
sleep 0.5
smoke_type 'S'
sleep 1
smoke_key Return
sleep 0.5
smoke_type 'E'
sleep 1
smoke_key Return
sleep 0.5
smoke_key Tab
smoke_type '1'
smoke_key Tab
smoke_type '7,53'
smoke_key alt+s
sleep 0.5
rates=$(smoke_pixel 700 300)
on bbIspis   # "Izvještaji"
sleep 1
on "Ispis" QPushButton   # on the screen
sleep 1.5
[ "$(smoke_pixel 700 300)" != "$rates" ] || smoke_fail "the exchange rates' list did not preview"
smoke_key ctrl+F4
sleep 0.7
on "Pisaču" QRadioButton
on "Ispis" QPushButton
sleep 1.5
printed="$HOME/Kontaro - ispis.pdf"
[ -f "$printed" ] || smoke_fail "the exchange rates' list was not printed into $printed"
pdftotext "$printed" - | grep -q '7,5300' || smoke_fail "the printed list has no rate 7,5300"
on bbIzlaz   # of the request
sleep 0.5
smoke_key alt+z
emptied "the exchange rates are still open after Alt+Z"
smoke_wait_window "$main" 5

# Partners from the top bar: a partner typed with Croatian letters and saved
# with Enter (the next one starts and is cancelled), "Velika slova" asked and
# refused with "Prekid", the partner's contact persons opened from the side
# grid's button and closed with Ctrl+F4, the partners closed with "Izlaz".
on sbPartneri
opened "the partners"
on bbUnos
smoke_type 'čakovec d.o.o.'
smoke_key Return
sleep 0.5
on bbOdustani
on btVelikaSlova
smoke_wait_window "Obavijest"
smoke_click_control "Obavijest" "Prekid"
smoke_wait_gone "Obavijest"
on "Tabelarni prikaz" tab
on bbSuradnici
sleep 1
smoke_key ctrl+F4
sleep 0.5
on bbIzlaz
emptied "the partners are still open after \"Izlaz\""
smoke_wait_window "$main" 5

# Open-item matching from "Kupci" > "Saldakonti kupaca": "Pregled zatvaranja"
# and "Automatska zatvaranja", each closed by its access key Alt+Z ("I&zlaz").
# Both are windows inside the main window, seen by the work area they cover.
on sbKupci
menu "Saldakonti kupaca" "Pregled zatvaranja"
opened "\"Pregled zatvaranja\""
smoke_type 'čćžšđ'
leave "\"Pregled zatvaranja\""
menu "Saldakonti kupaca" "Automatska zatvaranja"
opened "\"Automatska zatvaranja\""
leave "\"Automatska zatvaranja\""
smoke_wait_window "$main" 5

# The customer ledger's browsers and runs, each opened from its menu and
# closed by its access key Alt+Z ("I&zlaz"): "Saldakonti kupaca" > the partner
# cards and the journal; "Temeljnice" > the voucher lines and the transfer to
# the general ledger (a fresh tree has no voucher: its notice); "Dokumenti" >
# the opening-balance carry-over (a firm with one year: its notice).
for place in "Saldakonti kupaca|Kartice kupaca|partner cards" "Saldakonti kupaca|Dnevnik kupaca|journal" \
             "Temeljnice|Temeljnice izlaznih računa|voucher lines" \
             "Temeljnice|Prijenos temeljnice izlaznih računa u glavnu knjigu|transfer" \
             "Dokumenti|Automatsko početno stanje|carry-over"; do
  IFS='|' read -r from item what <<<"$place"
  menu "$from" "$item"
  opened "the customers' $what"
  leave "the customers' $what"
done
smoke_wait_window "$main" 5

# The supplier invoices ("Dobavljači" > "Dokumenti" > "Ulazni računi"): a new
# invoice's head started by Alt+U ("&Unos") and dropped by Alt+O ("&Odustani").
on sbDobavljaci
menu "Dokumenti" "Ulazni računi"
opened "the supplier invoices"
smoke_key alt+u
sleep 0.5
smoke_key alt+o
leave "the supplier invoices"
smoke_wait_window "$main" 5

# The customer ledger's report dialog ("Kupci" > "Izvještaji" > "Dnevnik
# kupaca", a window inside the main window): "Is&pis" by Alt+P over a fresh
# ledger's empty journal opens no preview and says so; Enter takes the notice
# and Alt+Z ("I&zlaz") closes the dialog.
on sbKupci
menu "Izvještaji" "Dnevnik kupaca"
opened "the customers' report dialog"
smoke_key alt+p
smoke_wait_window "Obavijest" 10
smoke_key Return
smoke_wait_gone "Obavijest"
leave "the report dialog"
smoke_wait_window "$main" 5

# The ageing of open invoices ("Kupci" > "Izvještaji" > "Rokovi dospjeća
# plaćanja", the eighth item): Alt+P makes its preview (a fresh ledger has
# nothing open: the frame, the headings and the report's bucket line), which
# covers the dialog's middle; Ctrl+F4 closes it and Alt+Z the dialog.
on sbKupci
menu "Izvještaji" "Rokovi dospjeća plaćanja"
sleep 1
dialog=$(area_colour)
[ "$dialog" != "$empty" ] || smoke_fail "the ageing's report dialog did not open"
smoke_key alt+p
sleep 2
[ "$(area_colour)" != "$dialog" ] || smoke_fail "the ageing's preview did not open"
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$dialog" ] || smoke_fail "the ageing's preview is still open after Ctrl+F4"
leave "the report dialog"
smoke_wait_window "$main" 5

# The statement layouts' entry dialog ("Financijsko" > "Kreiranje novih
# izvještaja-obrazaca"): a code that is no statement is refused with its
# warning, answered by Return; Alt+Z closes the dialog.
on sbFinancijsko
menu "Financijsko knjigovodstvo" "Kreiranje novih izvještaja-obrazaca"
opened "the statement layouts' dialog"
smoke_type '9'
smoke_key Return
smoke_wait_window "Upozorenje"
smoke_key Return
smoke_wait_gone "Upozorenje"
leave "the statement layouts' dialog"
smoke_wait_window "$main" 5

# The journal ("Financijsko" > "Financijsko knjigovodstvo" > "Dnevnik glavne
# knjige"): a new posting by Alt+U, the bank-statement code 20 typed, the head
# saved by Return; its items' Alt+O cancels the new item and Alt+Z leaves the
# items (a head without items balances), then Alt+Z closes the window, which
# it refuses while a posting is edited.
on sbFinancijsko
menu "Financijsko knjigovodstvo" "Dnevnik glavne knjige"
opened "the journal"
smoke_key alt+u
sleep 0.3
smoke_key BackSpace
smoke_type '20'
smoke_key Return
sleep 0.5
smoke_key alt+o
smoke_key alt+z
sleep 0.3
smoke_key alt+z
emptied "the journal is still open: the posting was not saved and left"
smoke_wait_window "$main" 5

# The general ledger ("Financijsko"): the account cards from the first menu,
# a code typed into their search and Alt+Z; "Kraj godine" > the closing of
# accounts, a document and prefix typed and confirmed (a fresh tree has no
# balance to close: its notice), Alt+Z; the opening balance, which a firm with
# one year cannot run ("Niste odabrali nijednu godinu!"), Alt+Z; "Izvještaji" >
# the journal's tab of the report window, whose "Is&pis" (Return) makes the
# journal's preview, closed by Ctrl+F4; Alt+Z closes the window. These windows open inside the main window.
on sbFinancijsko
menu "Financijsko knjigovodstvo" "Kartice glavne knjige"
opened "the account cards"
smoke_type '10'
smoke_key alt+z
emptied "the account cards are still open after Alt+Z"
menu "Kraj godine" "Automatsko zatvaranje konta glavne knjige"
opened "the closing of accounts"
smoke_type '2'
smoke_key Tab
smoke_type '40'
smoke_dialog "Zatvaranje" Return -- smoke_key Return
smoke_wait_window "Obavijest"
smoke_key Return
smoke_wait_gone "Obavijest"
leave "the closing of accounts"
menu "Kraj godine" "Automatski prijenos početnog salda"
opened "the opening balance"
smoke_dialog "Upozorenje" Return -- smoke_key Return
leave "the opening balance"
menu "Izvještaji" "Dnevnik glavne knjige"
opened "the ledger's report window"
smoke_key Return
sleep 1.5
smoke_key ctrl+F4
sleep 0.7
leave "the ledger's report window"
smoke_wait_window "$main" 5

# The funds chart ("Financijsko" > "Financijsko knjigovodstvo" > "Grafikoni
# kretanja sredstava"): calculated by Return (the default button) for the giro
# account by months, then by days ("Danima"), dragged to the left with the
# mouse (the chart pans), the animation switched on and off, and Alt+Z.
on sbFinancijsko
menu "Financijsko knjigovodstvo" "Grafikoni kretanja sredstava"
sleep 0.7
[ "$(area_colour)" != "$empty" ] || smoke_fail "the funds chart did not open"
smoke_key Return
sleep 0.3
on "Danima" QRadioButton
smoke_key Return
sleep 0.3
smoke_check_alive
xdotool mousemove 500 420 mousedown 1 mousemove 450 420 sleep 0.1 mousemove 300 420 sleep 0.1 mouseup 1
on cbAnimacija
sleep 0.5
on cbAnimacija
smoke_key alt+z
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "the funds chart is still open after Alt+Z"
smoke_wait_window "$main" 5

# The cash journal ("Blagajna" > the first menu's first item): a new item by
# Alt+U, typed through with Tab (cash desk 10 on the account 1020, journal 1,
# its period, the date, the account, a description, the receipt) and saved by
# Alt+S; a second item, which the window proposes as a payment of the same
# journal, saved too; Alt+Z closes the window.
on sbBlagajna
menu "Blagajničko poslovanje" "Blagajnički dnevnik - uplatnice i isplatnice"
opened "the cash journal"
smoke_key alt+u
sleep 0.5
smoke_type '10'
smoke_key Tab
smoke_type '1'
smoke_key Tab
smoke_type '01.01.2026'
smoke_key Tab
smoke_type '31.01.2026'
smoke_key Tab Tab
smoke_type '1'
smoke_key Tab
smoke_type '15.01.2026'
smoke_key Tab
smoke_type '1020'
smoke_key Tab
smoke_type 'Polog gotovine'
smoke_key Tab
smoke_type '150,5'
smoke_key alt+s
sleep 0.5
# The next item starts on its number; number, date and description as proposed.
smoke_key alt+u
sleep 0.5
smoke_key Tab Tab
smoke_type '1020'
smoke_key Tab Tab
smoke_type '50'
smoke_key alt+s
sleep 0.5
smoke_key alt+z
emptied "the cash journal is still open: an item was not saved"
smoke_wait_window "$main" 5

# The cash reports' request window on its documents by account ("Blagajna" >
# "Izvještaji" > the fifth item): Alt+P previews the two items' accounts,
# Ctrl+F4 closes the preview and Alt+Z the window.
on sbBlagajna
menu "Izvještaji" "Specifikacije dokumenata po kontima"
opened "the cash reports' request window"
dialog=$(area_colour)
smoke_key alt+p
sleep 1.5
[ "$(area_colour)" != "$dialog" ] || smoke_fail "the cash documents by account did not preview"
smoke_key ctrl+F4
sleep 0.7
leave "the cash reports' request window"
smoke_wait_window "$main" 5

# The index window ("Sistem" > "Nadzornik" > the first item): closed by its
# access key Alt+Z ("I&zlaz"), then by the title bar's close button.
on sbSistem
smoke_dialog "Kreiranje indeksa" alt+z -- menu "Nadzornik" "Indeksiranje - popravak indeksnih datoteka"
menu "Nadzornik" "Indeksiranje - popravak indeksnih datoteka"
smoke_wait_window "Kreiranje indeksa"
# The main window's title bar clicked while the index window is up: the index
# window keeps the keyboard, and a click on a module's button opens no menu.
smoke_modal_holds "$main" "Kreiranje indeksa" -- on sbSistem
smoke_expect_title_buttons "Kreiranje indeksa" close   # a dialog border with the system menu
smoke_close "Kreiranje indeksa"
smoke_wait_gone "Kreiranje indeksa"

# The users register ("Sistem" > "Nadzornik" > "Korisnici programa"): a new
# user typed in (type, Croatian name, password) and saved with Alt+S, then the
# window closed with Alt+Z, which it refuses while a record is being edited:
# a window still open means the save failed. The type is picked: "š" typed
# into its code field (the ";" key of the Croatian layout) opens the code
# list's picker, whose Return ("Prijenos") hands a type back and moves on to
# the name; a letter that opened nothing would leave no type, and the save
# would be refused.
on sbSistem
menu "Nadzornik" "Korisnici programa"
opened "the users register"
smoke_key alt+u
smoke_type 'š'
sleep 1
smoke_key Return
sleep 0.5
smoke_type 'Đurđa Šimić'
smoke_key Tab
smoke_type 'lozinka;ž'
smoke_key alt+s
sleep 0.5
smoke_key alt+z
emptied "the users register is still open: the new user was not saved"
smoke_wait_window "$main" 5

# Context help with no help installed: the box, in Croatian, answers Return,
# and a click on OK.
smoke_dialog "Pomoć" Return -- on sbPomoc
on sbPomoc
smoke_wait_window "Pomoć"
smoke_expect_title_buttons "Pomoć" close   # a message box: only the close button
smoke_key space
smoke_wait_gone "Pomoć"

# The exit button and the exit question's "Kraj" (the default button).
on sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
