#!/usr/bin/env bash
# appform in a real terminal: tmux at 80×25 on a private server, keys typed
# with send-keys, the screen read back with capture-pane, the file compared
# byte for byte.
set -euo pipefail
export LC_ALL=C

appform=$(realpath "$1")
work=$(mktemp -d)
# A private tmux server whose socket goes away with the work directory.
tm() { tmux -S "$work/tmux" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tm capture-pane -p -t "$session" >&2 2>/dev/null || true
  exit 1
}

session=""
# start NAME [COLUMNS ROWS]: appform in its own directory and session, on a
# terminal of type $term; its exit status lands in the file "status" there.
term=tmux-256color
start() {
  session=$1
  mkdir -p "$work/$session"
  tm new-session -d -s "$session" -x "${2:-80}" -y "${3:-25}" -e TERM="$term" -e LANG=C.UTF-8 \
    "cd '$work/$session' && '$appform' 2>errors; echo \$? >status.new && mv status.new status; sleep 600"
}
keys() { tm send-keys -t "$session" "$@"; }
typed() { tm send-keys -t "$session" -l "$1"; }
screen() { tm capture-pane -p -t "$session" "$@"; }
wait_for_text() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "\"$1\" never appeared"
}
wait_for_exit() {
  for _ in $(seq 100); do
    [ -f "$work/$session/status" ] && { cat "$work/$session/status"; return 0; }
    sleep 0.1
  done
  fail "appform did not end"
}
# field CAPACITY TEXT: one length-prefixed field as the record stores it.
field() {
  printf "\\$(printf '%03o' "${#2}")"
  printf '%s' "$2"
  head -c $(($1 - ${#2})) /dev/zero
}

# --- A whole form, typed as a user would, where a save was killed before.
mkdir -p "$work/full"
sh -c 'exit 0' &
dead=$!
wait "$dead"
printf 'torn' >"$work/full/QX_BBS.APP.$dead"
start full
wait_for_text "BBS Name:"
[ "$(screen | head -1)" = "┌$(printf '─%.0s' $(seq 78))┐" ] || fail "frame top"
screen -e | sed -n 2p | grep -qF $'\e[97mZo\e[37moP\e[90mrank' || fail "title colours"

typed "Night Oxx"; keys BSpace BSpace; typed "wl"; keys Enter
typed "mods, demos"; keys Left F1 Enter
typed "12345$(printf '6%.0s' $(seq 60))"; keys Enter
typed "$(printf 'n%.0s' $(seq 60))"; keys Enter
for node in 2 3 4 5; do typed "+1-555-010$node"; keys Enter; done
keys Enter
typed "$(printf 'F%.0s' $(seq 50))"; keys Enter
typed "Åbo"; keys Enter
typed "a friend"; keys Enter
typed "x"; keys Tab; typed "y"
wait_for_text "  [ x"
rows=$(screen -e)
grep -qF $'[ \e[92mNight Owl\e[37m' <<<"$rows" || fail "typed text is not light green"
grep -qF "[ mods, demosK;" <<<"$(screen)" || fail "extended keys"
grep -qF "[ 12345$(printf '6%.0s' $(seq 50)) ]" <<<"$(screen)" || fail "the node count is not shown whole"
grep -qF "[ Åbo " <<<"$(screen)" || fail "a typed character outside ASCII"
keys Enter
[ "$(wait_for_exit)" = 0 ] || fail "exit status after saving"

{
  field 255 "Night Owl"
  field 255 "mods, demosK;"
  field 5 "12345"
  field 40 "$(printf 'n%.0s' $(seq 40))"
  for node in 2 3 4 5; do field 40 "+1-555-010$node"; done
  field 255 ""
  field 30 "$(printf 'F%.0s' $(seq 30))"
  field 30 "$(printf '\x8fbo')"
  field 255 "a friend"
  field 255 $'x\ty'
} >"$work/expected"
[ "$(stat -c %s "$work/full/QX_BBS.APP")" = 1553 ] || fail "the record is not 1553 bytes"
cmp "$work/expected" "$work/full/QX_BBS.APP" || fail "the record differs"
after=$(screen)
grep -qxF "QX_BBS.APP saved." <<<"$after" || fail "no saved line"
grep -qxF "send QX_BBS.APP to:" <<<"$after" || fail "no contact text"
grep -qxF "now...-phuck off-" <<<"$after" || fail "contact text incomplete"
# Back on the terminal's own screen, in the form's colours.
grep -qF $'\e[97mQX_BBS.APP saved.' <<<"$(screen -e)" || fail "the saved line is not bright white"
grep -qF $'\e[37msend QX_BBS.APP to:' <<<"$(screen -e)" || fail "the contact text is not light grey"
[ "$(ls "$work/full" | tr '\n' ' ')" = "QX_BBS.APP errors status " ] || fail "a killed save's file is left"

# --- The keys of a PC keyboard, on two kinds of terminal. tmux sends them as
# a terminal does: the keypad in its application mode (Enter is Esc O M),
# Alt+letter as Esc and the letter.
for term in tmux-256color xterm-256color; do
  start "keys-$term"
  wait_for_text "BBS Name:"
  typed "a"; keys KPEnter
  keys M-a BTab C-Left S-F1; typed $'\e[99~'; typed "z"; keys KPEnter
  keys KP1 KP+ KP9 Enter
  wait_for_text "[ 1+9"
  for _ in $(seq 10); do keys Enter; done
  [ "$(wait_for_exit)" = 0 ] || fail "$term: exit status"
  {
    field 255 "a"
    field 255 $'\x1e\x0f\x73\x54z'
    field 5 "1+9"
    head -c $((1553 - 256 - 256 - 6)) /dev/zero
  } >"$work/expected-$term"
  cmp "$work/expected-$term" "$work/keys-$term/QX_BBS.APP" || fail "$term: the keys' bytes differ"
done
term=tmux-256color

# --- Esc in the fifth field: nothing saved.
start esc
wait_for_text "BBS Name:"
for _ in 1 2 3 4; do typed "four"; keys Enter; done
typed "fifth"; keys Escape
[ "$(wait_for_exit)" = 0 ] || fail "exit status after Esc"
screen | grep -qxF "QX_BBS.APP NOT! saved." || fail "no NOT saved line"
[ ! -e "$work/esc/QX_BBS.APP" ] || fail "Esc left a file"

# --- Ctrl+C is Ctrl-Break.
start break
wait_for_text "BBS Name:"
typed "ab"; keys C-c
[ "$(wait_for_exit)" = 255 ] || fail "exit status after Ctrl+C"
screen | grep -qxF "^C" || fail "no ^C"
[ ! -e "$work/break/QX_BBS.APP" ] || fail "Ctrl+C left a file"

# --- A save that cannot be made.
start unsaved
mkdir "$work/unsaved/QX_BBS.APP"
wait_for_text "BBS Name:"
for _ in $(seq 13); do keys Enter; done
[ "$(wait_for_exit)" = 1 ] || fail "exit status after a failed save"
screen | grep -qxF "QX_BBS.APP NOT! saved." || fail "no NOT saved line after a failed save"
[ -d "$work/unsaved/QX_BBS.APP" ] && [ "$(ls -A "$work/unsaved" | sort | tr '\n' ' ')" = "QX_BBS.APP errors status " ] ||
  fail "a failed save left something behind"

# --- Too small a terminal, and no terminal at all.
start small 60 20
[ "$(wait_for_exit)" != 0 ] || fail "a 60x20 terminal was accepted"
[ "$(wc -l <"$work/small/errors")" = 1 ] || fail "not one line on standard error"
set +e
"$appform" </dev/null >/dev/null 2>"$work/no-tty"
status=$?
set -e
[ "$status" != 0 ] && [ "$(wc -l <"$work/no-tty")" = 1 ] || fail "without a terminal"

echo "appform terminal runs: ok"
