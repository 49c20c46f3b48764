# Kontaro's payroll run walked as a payroll clerk with a Croatian keyboard over
# the staff sample with 1500 more employees and a pay row each in the last
# period (kontaro_payroll_primjer TREE YEAR 1500, job points switched on,
# contributions, tax brackets and a surtax):
# "Plaće" > "Obračun plaća" > "Pokretanje obračuna plaća djelatnika" opens on
# the last period; a period code typed too long is cut; "&Obračun plaća"
# (Alt+O) asks "Početak obračuna plaća!?", Return starts the run, which is
# looked at while it goes; "Pre&kid" (Alt+K) asks "Prekid obračuna???" and
# Return goes on; the end says the notes hold errors (an employee's job is
# missing), and the notes are looked at after it. Ctrl+F4 closes the window.
# The totals browser is looked at, then the window opened again runs the firm's
# contributions on pay ("Obračun &doprinosa na plaće", Alt+D).
# Screenshots before, during and after the runs are kept for a look.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
sample_bin="$SMOKE_BUILD/kontaro/payroll/kontaro_payroll_primjer"
[ -x "$sample_bin" ] || smoke_fail "the sample writer is not built ($sample_bin)"
kontaro_prepare payrun
year=$(ls "$work/data/partner1" | sed -n 's/^godina//p' | head -1)
QT_QPA_PLATFORM=offscreen "$sample_bin" "$work" "$year" 1500 >>"$SMOKE_OUT/$SMOKE_WALK-prepare.log" 2>&1 ||
  smoke_fail "the sample could not be written"


smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
sleep 0.5
empty=$(area_colour)

# "Plaće", its first menu "Obračun plaća", the third item (below the line).
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Obračun plaća" "Pokretanje obračuna plaća djelatnika"
sleep 1.5
[ "$(area_colour)" != "$empty" ] || smoke_fail "the run window did not open"
smoke_screenshot run-before

# The period's code typed with a character too many is cut to eight.
smoke_key alt+r
smoke_key ctrl+a
smoke_type "${year}03019"
sleep 0.3
smoke_screenshot run-period-typed

smoke_key alt+o
smoke_wait_window "Upozorenje" 5
smoke_screenshot run-question
asked=$(smoke_shown_texts "Upozorenje")
smoke_key Return             # "Obračun"
sleep 1.5
smoke_screenshot run-during
smoke_key alt+k              # "Pre&kid": asked before the next employee
smoke_wait_another "Upozorenje" "$asked" 10
smoke_screenshot run-stop-question
smoke_key Return             # "Nastavak"
smoke_wait_window "Obavijest" 180
smoke_screenshot run-done
smoke_key Return
smoke_wait_gone "Obavijest"
sleep 0.5
smoke_screenshot run-after
smoke_key ctrl+F4
sleep 0.7
[ "$(area_colour)" = "$empty" ] || smoke_fail "the run window is still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The totals the run wrote: "Rezultati obračuna" > the employees' totals, looked at
# and left by "I&zlaz".
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Rezultati obračuna" "Tabela obračunatih sumarnih rezultata djelatnika"
opened "the totals browser"
smoke_screenshot run-totals
smoke_key Tab
smoke_key End                # the last columns: tax, surtax, pay-out
sleep 0.3
smoke_screenshot run-totals-right
leave "the totals browser"

# The firm's contributions on pay of the same period: "Obračun &doprinosa na plaće"
# (Alt+D) asks "Početak obračuna doprinosa na plaću!?", Return runs it, the end says so
# and the notes carry the total.
smoke_click_control "$main" sbPlace
smoke_menu "$main" "Obračun plaća" "Pokretanje obračuna plaća djelatnika"
opened "the run window"
smoke_key alt+d
smoke_wait_window "Upozorenje" 5
smoke_key Return             # "Obračun"
smoke_wait_window "Obavijest" 60
smoke_screenshot contributions-done
smoke_key Return
smoke_wait_gone "Obavijest"
sleep 0.5
smoke_screenshot contributions-after
smoke_key ctrl+F4
emptied "the run window is still open after the contributions"
smoke_wait_window "$main" 5

# The exit button and the exit question's "Kraj".
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
