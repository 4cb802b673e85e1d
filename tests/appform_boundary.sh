#!/usr/bin/env bash
# The form, its editor and its record reach the PC only through
# appform/machine.h: none of their files includes a terminal, file or process
# header, and their compiled code calls nothing of the C library but memory
# and string functions.
# Usage: appform_boundary.sh COMPILER SOURCE_DIR OBJECT...
set -euo pipefail
compiler=$1 source=$2
shift 2
form_files="text_screen form_screen record editor"
forbidden='(n?curses|term|unistd|fcntl|signal|csignal|iconv|langinfo|termios|dirent|pthread|cstdio|stdio\.h|cstdlib|stdlib\.h|fstream|iostream|filesystem|thread|chrono|ctime|time\.h|sys/.*)(\.h)?$'
status=0

for name in $form_files; do
  # The include tree, one line a header with its depth in dots; a forbidden
  # header counts when a file of the project includes it.
  "$compiler" -std=c++20 -I"$source" -E -H "$source/appform/$name.cpp" -o /dev/null 2>&1 |
    awk -v root="$source/" -v top="$source/appform/$name.cpp" -v forbidden="$forbidden" '
      /^\.+ / {
        depth = length($1); path = $2; parent = depth == 1 ? top : stack[depth - 1]; stack[depth] = path
        sub(/.*\/include\/(c\+\+\/[0-9]+\/|x86_64-linux-gnu\/)?/, "", path)
        if (index(parent, root) == 1 && (path ~ "^" forbidden || path ~ /appform\/(terminal|disk)\.h$/)) {
          print parent " includes " path; bad = 1
        }
      }
      END { exit bad }' || status=1
done

# Calls out of the compiled form: C++ runtime and the standard library's
# strings and containers, memory and string functions of the C library.
allowed='^(_Z|__cxa_|__gxx_personality|_Unwind_|__stack_chk_fail|__asan|__ubsan|__sanitizer|__dso_handle|_GLOBAL_OFFSET_TABLE_|__tls_get_addr|mem(cpy|move|set|cmp|chr)|str(len|cmp|chr))'
forbidden_cxx='(filesystem|fstream|filebuf|thread|chrono|random_device|getenv|system|zp::(ReplaceFile|[A-Za-z]*Terminal))'
symbols=$(nm --undefined-only --format=just-symbols "$@" | sort -u)
[ -n "$symbols" ] || { echo "no symbols read from $*"; exit 1; }
while read -r symbol; do
  demangled=$(c++filt "$symbol")
  if ! [[ $symbol =~ $allowed ]] || [[ $demangled =~ $forbidden_cxx ]]; then
    echo "the form calls $demangled"
    status=1
  fi
done <<<"$symbols"

[ "$status" = 0 ] && echo "appform form boundary: ok"
exit "$status"
