# Steps the Pagora walks share, sourced by them after lib.sh: the program, a
# scratch program folder, the program started on it, and a new document
# saved under a name of the walk's.

pagora_bin="$SMOKE_BUILD/pagora/pagora"
[ -x "$pagora_bin" ] || smoke_fail "Pagora is not built ($pagora_bin)"
frame="(.* - )?The Quirell Nesbrik"

# pagora_workdir NAME: a scratch folder in $work, removed when the walk ends.
pagora_workdir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/smoke-$1-XXXXXX")
  trap 'smoke_cleanup; rm -rf "$work"' EXIT
}

# pagora_start: the program folder prepared in $work and the program started
# there on a registry of its own; waits for the frame.
pagora_start() {
  "$SMOKE_BUILD/pagora/pagora-prepare" "$work" || smoke_fail "pagora-prepare failed"
  cd "$work"
  DESK_USER_REGISTRY="$work/user.reg" smoke_start pagora "$pagora_bin"
  smoke_wait_window "$frame" 20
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
  smoke_key ctrl+n
  smoke_wait_window "$frame"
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
