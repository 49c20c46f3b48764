# Steps the Pagora walks share, sourced by them after lib.sh: the program, a
# scratch program folder, the program started on it, a new document through
# the project picker, and a new document saved under a name of the walk's.

pagora_bin="$SMOKE_BUILD/pagora/pagora"
[ -x "$pagora_bin" ] || smoke_fail "Pagora is not built ($pagora_bin)"
frame="(.* - )?The Quirell Nesbrik"

# pagora_workdir NAME: a scratch folder in $work, removed when the walk ends.
pagora_workdir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-$1-XXXXXX")
  trap 'smoke_cleanup; rm -rf "$work"' EXIT
}

# pagora_pick_custom [TIMEOUT]: in the project picker (at start-up and on
# New) the Custom tile, the fourth stop from Newsletters, taken with Enter,
# then Document Setup's OK; waits for the frame with its new page.
pagora_pick_custom() {
  local title
  smoke_wait_window "Start a Project" "${1:-$SMOKE_TIMEOUT}"
  smoke_key Tab Tab Tab Return
  smoke_wait_window "Document Setup.*" "${1:-$SMOKE_TIMEOUT}"
  title=$(smoke_active_title)
  smoke_key Return
  smoke_wait_gone "$title"
  smoke_wait_window "$frame"
}

# pagora_new: New, through the picker's Custom road, as a person starts a page.
pagora_new() {
  smoke_key ctrl+n
  pagora_pick_custom
}

# pagora_start: the program folder prepared in $work and the program started
# there on a registry of its own; the picker it opens with answered with
# Custom; waits for the end of the start-up.
pagora_start() {
  "$SMOKE_BUILD/pagora/pagora-prepare" "$work" || smoke_fail "pagora-prepare failed"
  cd "$work"
  DESK_USER_REGISTRY="$work/user.reg" smoke_start pagora "$pagora_bin"
  pagora_pick_custom 20
  pagora_started pagora
}

# pagora_started NAME: waits until the start-up has run to its end. The frame is
# shown and takes input before its slow steps and the start-up's own New, so
# keys sent at once could open a document that New then replaces. The rulers
# come last; a window of the start-up's own (a question, a picker) ends the
# wait too.
pagora_started() {
  local map=${SMOKE_MAP[$1]} deadline=$((SECONDS + 30)) active
  while :; do
    smoke_fresh_maps
    awk -F'\t' -v t="^($frame)\$" '$1 ~ t && $3 == "id:272" { found = 1 } END { exit !found }' "$map" 2>/dev/null && return 0
    active=$(smoke_active_title)
    [ -n "$active" ] && ! [[ "$active" =~ ^$frame$ ]] && return 0
    [ $SECONDS -lt $deadline ] || smoke_fail "Pagora's start-up did not finish"
    sleep 0.2
  done
}

# pagora_new_saved NAME: a new document saved with Save As as "User
# Documents/NAME.nbk", waited for on disk and kept as $work/empty.nbk.
pagora_new_saved() {
  local doc="$work/User Documents/$1.nbk" i
  pagora_new
  smoke_key alt+f a
  smoke_wait_window "Save As"
  smoke_type "$doc"
  smoke_key Return
  smoke_wait_gone "Save As"
  smoke_wait_window "$frame"
  # The frame may be active again before the save has put the file in place.
  for i in $(seq 100); do [ -s "$doc" ] && break; sleep 0.1; done
  [ -s "$doc" ] || smoke_fail "Save As wrote no file"
  cp "$doc" "$work/empty.nbk"
}
