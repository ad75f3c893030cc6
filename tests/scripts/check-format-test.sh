#!/usr/bin/env bash
# The format check on a small repository of its own: each case builds a fresh one with the
# project's scripts/check-format.sh and .clang-format, runs the check and looks at its exit code
# and what it says. Usage: check-format-test.sh <source folder>
set -uo pipefail
unset GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE
root=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

good='int main()
{
    return 0;
}'
unformatted='int  main( ){return 0;}'

# repo <name> <file>=<kind>...: a git repository with the check, the style and the files staged;
# kind is good, unformatted or bom32 (a good file behind a UTF-32 byte-order mark, which
# clang-format refuses to read).
repo() {
  local dir="$work/$1" entry file kind
  shift
  mkdir -p "$dir/scripts"
  cp "$root/scripts/check-format.sh" "$dir/scripts/"
  cp "$root/.clang-format" "$dir/"
  for entry in "$@"; do
    file=${entry%%=*} kind=${entry#*=}
    mkdir -p "$dir/$(dirname "$file")"
    case $kind in
    good) printf '%s\n' "$good" >"$dir/$file" ;;
    unformatted) printf '%s\n' "$unformatted" >"$dir/$file" ;;
    bom32) { printf '\xff\xfe\x00\x00'; printf '%s\n' "$good"; } >"$dir/$file" ;;
    esac
  done
  git -C "$dir" init -q
  git -C "$dir" add -A
  echo "$dir"
}

# check <case> <expected exit code> <folder> <expected lines, "!" before one that must not be there>...
check() {
  local name=$1 want=$2 dir=$3 rc line wrong=0
  shift 3
  rc=0
  PATH="$dir/bin:$PATH" bash "$dir/scripts/check-format.sh" >"$dir.out" 2>&1 || rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL $name: exit code $rc, expected $want"
    wrong=1
  fi
  for line in "$@"; do
    if [ "${line:0:1}" = "!" ]; then
      if grep -qxF -e "${line:1}" "$dir.out"; then
        echo "FAIL $name: says \"${line:1}\""
        wrong=1
      fi
    elif ! grep -qxF -e "$line" "$dir.out"; then
      echo "FAIL $name: no line \"$line\""
      wrong=1
    fi
  done
  if [ "$wrong" != 0 ]; then
    sed "s/^/  | /" "$dir.out"
    failures=$((failures + 1))
  fi
}

# More files than one batch holds, so the faults sit in different batches from the good files.
many=()
for i in $(seq 1 150); do many+=("src/good$i.cpp=good"); done

check "all formatted" 0 "$(repo clean a.cpp=good b.h=good "${many[@]}")" \
  "!clang-format failed:" "!Not formatted (clang-format -i <file> mends them):"

check "unformatted files listed" 1 "$(repo unformatted a.cpp=good src/b.cpp=unformatted c.h=unformatted "${many[@]}")" \
  "Not formatted (clang-format -i <file> mends them):" "  src/b.cpp" "  c.h" "!  a.cpp" "!clang-format failed:"

check "unreadable file alone" 1 "$(repo bom bom.cpp=bom32)" \
  "clang-format failed:" \
  "  error: encoding with unsupported byte order mark \"UTF-32 (LE)\" detected in file 'bom.cpp'." \
  "!Not formatted (clang-format -i <file> mends them):"

check "unreadable file among unformatted and good ones" 1 \
  "$(repo mixed a.cpp=good src/bom.h=bom32 z.cpp=unformatted "${many[@]}")" \
  "clang-format failed:" \
  "  error: encoding with unsupported byte order mark \"UTF-32 (LE)\" detected in file 'src/bom.h'." \
  "Not formatted (clang-format -i <file> mends them):" "  z.cpp" "!  a.cpp" "!  src/bom.h"

# A clang-format that fails without a word (killed, crashed) fails the check too.
dir=$(repo silent a.cpp=good)
mkdir -p "$dir/bin"
printf '#!/bin/sh\nexit 3\n' >"$dir/bin/clang-format"
chmod +x "$dir/bin/clang-format"
check "silent failure" 1 "$dir" "clang-format failed:" "  clang-format exited with code 3 on 1 files from a.cpp"

if [ "$failures" != 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "all passed"
