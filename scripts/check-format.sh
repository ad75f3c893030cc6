#!/usr/bin/env bash
# Fails, listing the files, when a C++ source or header is not formatted as .clang-format says.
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
# read a file, so one per file made this check take minutes on two cores. Each names the files it
# finds unformatted in its warnings ("<file>:<line>:<col>: error: code should be clang-formatted").
# Any other error (a file it cannot read) fails the check with clang-format's words. A tracked
# file deleted in the working tree is skipped.
existing() { while IFS= read -r -d '' f; do [ ! -f "$f" ] || printf '%s\0' "$f"; done; }
out=$(list | existing | xargs -0 -r -n 64 -P "$(nproc)" clang-format --dry-run -Werror 2>&1 >/dev/null || true)
unformatted=$(sed -n 's/:[0-9][0-9]*:[0-9][0-9]*: error: code should be clang-formatted.*$//p' <<<"$out" | sort -u)
other=$(grep -e ': error: ' <<<"$out" | grep -v -e ': error: code should be clang-formatted' || true)

if [ -n "$other" ]; then
  echo "clang-format failed:" >&2
  sed 's/^/  /' <<<"$other" >&2
  exit 1
fi
if [ -n "$unformatted" ]; then
  echo "Not formatted (clang-format -i <file> mends them):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
  exit 1
fi
