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

# One clang-format per file, in parallel; each prints its file's name when it is not formatted.
unformatted=$(list | xargs -0 -r -n 1 -P "$(nproc)" sh -c \
  '[ ! -f "$1" ] || clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' sh | sort)

if [ -n "$unformatted" ]; then
  echo "Not formatted (clang-format -i <file> mends them):" >&2
  sed 's/^/  /' <<<"$unformatted" >&2
  exit 1
fi
