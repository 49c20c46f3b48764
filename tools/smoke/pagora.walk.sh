# Pagora walked as a person: start (the splash, then the frame), each menu
# opened and closed, New, Save As into "User Documents", Open of the saved
# file through the program's Open dialog, About with its Credits, Exit; the
# frame's placement is then in the per-user registry.

pagora_bin="$SMOKE_BUILD/pagora/pagora"
[ -x "$pagora_bin" ] || smoke_fail "Pagora is not built ($pagora_bin)"
work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-pagora-XXXXXX")
trap 'smoke_cleanup; rm -rf "$work"' EXIT

smoke_start_display
"$SMOKE_BUILD/pagora/pagora-prepare" "$work" || smoke_fail "pagora-prepare failed"
cd "$work"
frame="(.* - )?The Quirell Nesbrik"
DESK_USER_REGISTRY="$work/user.reg" smoke_start pagora "$pagora_bin"
smoke_wait_window "$frame" 20

# Each menu opened with its access key and closed with Escape.
for key in f e v t o d l h; do
  smoke_key "alt+$key"
  sleep 0.2
  smoke_key Escape Escape
done
smoke_wait_window "$frame"

# New, then Save As.
smoke_key ctrl+n
smoke_wait_window "$frame"
smoke_key alt+f a
smoke_wait_window "Save As"
smoke_type "$work/User Documents/walk.nbk"
smoke_key Return
smoke_wait_gone "Save As"
smoke_wait_window "$frame"
[ -s "$work/User Documents/walk.nbk" ] || smoke_fail "Save As wrote no file"

# Open it again through the Open dialog, which starts in its folder.
smoke_key ctrl+o
smoke_wait_window "Open"
smoke_screenshot open-dialog
smoke_type "walk.nbk"
smoke_key Return
smoke_wait_gone "Open"
smoke_wait_window "$frame"

# About: Escape opens the Credits.
smoke_key alt+h a
smoke_wait_window "About Nesbrik"
smoke_key Escape
smoke_wait_window "Credits"
smoke_key Return
smoke_wait_window "About Nesbrik"
smoke_key Return
smoke_wait_gone "About Nesbrik"

smoke_key alt+f x
smoke_quit pagora 20
grep -q '"max"=dword:' "$work/user.reg" || smoke_fail "the placement was not written at exit"
