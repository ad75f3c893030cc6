#!/usr/bin/env bash
# The architecture map is read by a newcomer at one sitting: it stays within 300 lines, names every
# folder under src/, and every reference it links to is there. Usage: architecture-map-test.sh <source folder>
set -uo pipefail
root=${1:?source folder}
map="$root/docs/ARCHITECTURE.md"
failures=0

lines=$(wc -l <"$map")
if [ "$lines" -gt 300 ]; then
  echo "docs/ARCHITECTURE.md has $lines lines; it is held at 300 (move detail to the subsystem references)"
  failures=$((failures + 1))
fi

for dir in "$root"/src/*/; do
  name=$(basename "$dir")
  if ! grep -q "\`src/$name/\`\|\`$name/\`\|\`$name\`" "$map"; then
    echo "docs/ARCHITECTURE.md does not name src/$name/"
    failures=$((failures + 1))
  fi
done

while read -r link; do
  if [ ! -f "$root/docs/$link" ]; then
    echo "docs/ARCHITECTURE.md links to docs/$link, which is not there"
    failures=$((failures + 1))
  fi
done < <(grep -o '](\([A-Za-z0-9_-]*\.md\))' "$map" | sed 's/^](\(.*\))$/\1/' | sort -u)

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "the architecture map is whole and within its length ($lines lines)"
