# Kontaro's staff records walked as a personnel clerk with a Croatian
# keyboard: "Kadrovska" > "Popis poslova" with a job typed in Croatian
# letters, its points 0 refused and mended, its qualification picked by a
# typed "K" (the code list's picker, a value added there and handed back with
# Enter) and saved; a new job dropped with "Odustani" clicked and the window
# closed with Ctrl+F4; "Djelatnici" with an employee typed, sex 2, a date the
# calendar has not refused in Croatian, the section buttons by their keys,
# dropped and closed; "Djeca djelatnika" with "Š" typed into a parent's code
# (the employees' picker) left with its "I&zlaz"; the exit question answered.
# Buttons, menus, fields and tabs are found by their names and captions on
# the program's map of shown controls; the middle of the screen shows whether
# a window is open.

source "$SMOKE_ROOT/tools/smoke/kontaro-steps.sh"
kontaro_prepare staff

staff_menu() { smoke_click_control "$main" sbKadrovska; smoke_click_control "$main" "Kadrovska evidencija" menu; }

smoke_start_display
smoke_layout hr
cd "$work"
smoke_start kontaro "$kontaro_bin" 1 korisnik
smoke_wait_window "$main" 20
staff_menu
smoke_key Escape
sleep 0.5
empty=$(area_colour)

# The jobs: "Unos" by its key, the name has the keyboard.
staff_menu
smoke_click_control menu "Popis poslova" item
sleep 1
smoke_key alt+u
smoke_type 'Čistač prostorija'
smoke_key Tab
smoke_type '0'
smoke_key Tab
smoke_type '2'
smoke_key alt+s
refused "Obavijest"          # the qualification is not given: its field has the keyboard
smoke_type 'K'               # the code list of qualifications as a picker
sleep 1.5
smoke_key alt+u
smoke_type 'Kvalificirani radnik'
smoke_key alt+s
sleep 0.5
smoke_key Return             # "Prijenos": the code goes back into the job
sleep 0.8
smoke_key alt+s
refused "Obavijest"          # points 0
smoke_key ctrl+a
smoke_type '1,5'
smoke_key alt+s
sleep 0.5
smoke_key alt+u
sleep 0.3
smoke_click_control "$main" bbOdustani   # with the mouse
sleep 0.3
smoke_key ctrl+F4
emptied "the jobs are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The employees: surname and first name, sex 2, a date of birth that does not exist.
staff_menu
smoke_click_control menu "Djelatnici" item
opened "the employees"
smoke_key alt+u
smoke_type 'Šimić'
smoke_key Tab
smoke_type 'Željka'
smoke_key Tab Tab Tab
smoke_type '2'
smoke_key Tab Tab
smoke_type 'Đurić'
smoke_key Tab Tab Tab
smoke_type '31.02.1980'
smoke_key Tab
refused "Greška"
smoke_key ctrl+a
smoke_type '28.02.1980'
smoke_key alt+2 alt+3 alt+4 alt+5 alt+1
smoke_click_control "$main" bbOdustani
sleep 0.3
smoke_key ctrl+F4
emptied "the employees are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The children: a letter in the parent's code opens the employees as a picker.
staff_menu
smoke_click_control menu "Djeca djelatnika" item
opened "the children"
smoke_key alt+u
smoke_type 'Š'
sleep 1
smoke_key alt+z              # the picker's "I&zlaz"
sleep 0.5
smoke_click_control "$main" bbOdustani
sleep 0.3
smoke_key ctrl+F4
emptied "the children are still open after Ctrl+F4"
smoke_wait_window "$main" 5

# The exit button and the exit question's "Kraj".
smoke_click_control "$main" sbKrajRada
smoke_wait_window "Kontaro"
smoke_key Return
smoke_quit kontaro 15
