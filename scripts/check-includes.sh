#!/usr/bin/env bash
# Checks every `#include "..."` line under src/ against the table of allowed directions between
# subsystems in docs/ARCHITECTURE.md (the rows between the include-directions markers), and that
# no file outside ui/ and app/ folders includes a ui/ header. Prints
#     file:line: <subsystem> may not include <target>
# for each wrong-way include and exits 1 when there is any.
#
# A file belongs to the subsystem named by its first two folders under src/ when the table has a
# row for them (no row does today: every subsystem is one folder), else by its first folder. A subsystem's files may include its
# own headers (its ui/ files also its own ui/ headers); other subsystems only where its row names
# them (its logic their logic, its ui/ files their logic and ui/ headers). `app` may include all.
set -euo pipefail
cd "$(dirname "$0")/.."

doc=docs/ARCHITECTURE.md
[[ -f $doc ]] || { echo "check-includes: $doc is missing" >&2; exit 2; }

# "name<TAB>allowed,allowed,..." per row; "*" for every subsystem.
table=$(awk '
    /<!-- include-directions:begin -->/ { inside = 1; next }
    /<!-- include-directions:end -->/   { inside = 0; next }
    !inside || !/^\|/ { next }
    {
        n = split($0, col, "|")
        if (n < 4) next
        name = col[2]; gsub(/[` \t]/, "", name)
        if (name == "" || name ~ /^-+$/ || name == "subsystem") next
        allowed = col[3]
        if (allowed ~ /every/) { print name "\t*"; next }
        list = ""
        while (match(allowed, /`[^`]+`/)) {
            list = list (list == "" ? "" : ",") substr(allowed, RSTART + 1, RLENGTH - 2)
            allowed = substr(allowed, RSTART + RLENGTH)
        }
        print name "\t" list
    }' "$doc")
[[ -n $table ]] || { echo "check-includes: no direction table in $doc" >&2; exit 2; }

{ grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src \
    || true; } | awk -v table="$table" '
    function unit(path,    p, n, two) {
        n = split(path, p, "/")
        two = p[1] "/" p[2]
        if (n > 2 && (two in allowed)) return two
        return p[1]
    }
    function isUi(path) { return path ~ /(^|\/)ui\// }
    BEGIN {
        n = split(table, rows, "\n")
        for (i = 1; i <= n; i++) {
            split(rows[i], f, "\t")
            allowed[f[1]] = "," f[2] ","
        }
        bad = 0
    }
    {
        # file:line:text
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        if (!match(text, /"[^"]+"/)) next
        target = substr(text, RSTART + 1, RLENGTH - 2)
        if (target !~ /\//) next                 # a header beside the file
        rel = file; sub(/^src\//, "", rel)
        from = unit(rel)
        to = unit(target)
        ok = 1
        if (!(from in allowed))
            ok = 0
        else if (isUi(target) && !isUi(rel) && from != "app")
            ok = 0                               # logic never includes windows
        else if (from == to || allowed[from] == ",*,")
            ok = 1
        else if (!(to in allowed) || index(allowed[from], "," to ",") == 0)
            ok = 0
        if (!ok) {
            printf "%s:%s: %s may not include %s\n", file, line, from, target
            bad++
        }
    }
    END {
        if (bad) {
            printf "%d wrong-way include(s); the allowed directions are in docs/ARCHITECTURE.md.\n", bad
            exit 1
        }
    }'

# The logic and its tests build without Qt Widgets: a header of the window modules named through
# Qt's top folder (<QtWidgets/QWidget>) would still be found there, so it is refused here.
windows=$({ git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    | grep -vE '(^|/)ui/|^src/app/|^tests/app/|^tests/support/' \
    | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Qt(Widgets|PrintSupport|Charts|Test)\b' ; } || true)
if [[ -n $windows ]]; then
    printf '%s\n' "$windows" | sed 's/$/  (the logic builds without Qt Widgets)/'
    exit 1
fi
