#!/usr/bin/env bash
# Fails, listing the files, when a C++ source or header is not formatted as .clang-format says,
# and fails with clang-format's own words when it cannot check a file.
# Tracked files in a git checkout, else every *.cpp and *.h outside build/.
# Mend with: clang-format -i <files>
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z -- '*.cpp' '*.h'; }
else
  list() { find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0; }
fi

command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/install-deps.sh)" >&2; exit 1; }

# Files in batches, the batches in parallel: a clang-format process costs more to start than to
# read a file, so one per file made this check take minutes on two cores. Each batch keeps its
# messages and exit code in files of its own: parallel processes writing to one pipe can cut each
# other's lines apart, and a code lost in the pipe let a file clang-format could not read pass.
# A tracked file deleted in the working tree is skipped.
existing() { while IFS= read -r -d '' f; do [ ! -f "$f" ] || printf '%s\0' "$f"; done; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# shellcheck disable=SC2016 # expanded by the batch's own shell
list | existing | xargs -0 -r -n 64 -P "$(nproc)" bash -c '
  batch=$(mktemp "$0/batch.XXXXXX")
  printf "%s\n" "$@" >"$batch.files"
  rc=0
  clang-format --dry-run -Werror -- "$@" >/dev/null 2>"$batch.log" || rc=$?
  echo "$rc" >"$batch.rc"' "$work" || status=$?

# A file clang-format finds unformatted is named in a report of three lines: "<file>:<line>:<col>:
# error: code should be clang-formatted [...]", the source line and a caret line. Anything else it
# says (a byte-order mark it cannot read, a file it cannot open, a broken .clang-format) is an
# error of its own, shown as it said it, and so is a batch that fails without naming a file (a
# crash, a kill). The batches are read in the order of their files, so the output is the same
# from run to run; a message every batch gives alike (a broken .clang-format) is shown once.
unformatted=""
other=""
declare -A shown=()
while IFS=$'\t' read -r _ batch; do
  rc=$(cat "$batch.rc" 2>/dev/null || echo "none")
  split=$(awk '
      skip > 0 { skip--; next }
      /:[0-9]+:[0-9]+: error: code should be clang-formatted/ {
          sub(/:[0-9]+:[0-9]+: error: code should be clang-formatted.*$/, "")
          print "U\t" $0; skip = 2; next
      }
      { print "O\t" $0 }' "$batch.log" 2>/dev/null || true)
  names=$(sed -n 's/^U\t//p' <<<"$split")
  said=$(sed -n 's/^O\t//p' <<<"$split")
  if [ -n "$names" ]; then unformatted+="$names"$'\n'; fi
  if [ -n "$said" ] && [ -z "${shown[$said]:-}" ]; then
    shown[$said]=1
    other+="$said"$'\n'
  elif [ -z "$said" ] && [ "$rc" != 0 ] && { [ -z "$names" ] || [ "$rc" != 1 ]; }; then
    what="exited with code $rc"
    [ "$rc" != none ] || what="did not finish"
    other+="clang-format $what on $(wc -l <"$batch.files") files from $(head -n 1 "$batch.files")"$'\n'
  fi
done < <(for files in "$work"/batch.*.files; do
           [ -e "$files" ] && printf '%s\t%s\n' "$(head -n 1 "$files")" "${files%.files}"
         done | LC_ALL=C sort)
if [ "$status" != 0 ] && [ -z "$other" ]; then
  other="the clang-format batches stopped with code $status"$'\n'
fi

if [ -n "$other" ]; then
  echo "clang-format failed:" >&2
  sed 's/^/  /' <<<"${other%$'\n'}" >&2
fi
if [ -n "$unformatted" ]; then
  echo "Not formatted (clang-format -i <file> mends them):" >&2
  LC_ALL=C sort -u <<<"${unformatted%$'\n'}" | sed 's/^/  /' >&2
fi
if [ -n "$other" ] || [ -n "$unformatted" ]; then
  exit 1
fi
