#!/usr/bin/env bash
# Checks the tables of the project's Markdown pages as a reader's renderer
# sees them: a table starts with a heading row and its separator line, so a
# row cut off from its table by a blank line shows as raw text; and within one
# table no first cell is named twice (two versions of one row).
# Usage: check_markdown_tables.sh FILE...
set -u
status=0
for file in "$@"; do
    awk -v file="$file" '
        function report(message) { printf "%s:%d: %s\n", file, NR, message; bad = 1 }
        /^```/ { fenced = !fenced; next }
        fenced { next }
        /^\|/ {
            if (!inTable) {
                heading = NR
                inTable = 1
                delete seen
            } else if (NR == heading + 1) {
                if ($0 !~ /^\|[ :|-]+\|?[ ]*$/)
                    report("a table row that follows no heading and separator line")
            } else {
                split($0, cells, "|")
                first = cells[2]
                gsub(/^[ ]+|[ ]+$/, "", first)
                if (first != "" && (first in seen))
                    report("the row " first " stands twice in one table (first on line " seen[first] ")")
                seen[first] = NR
            }
            next
        }
        {
            if (inTable && NR == heading + 1)
                report("a table row that follows no heading and separator line")
            inTable = 0
        }
        END {
            if (inTable && NR == heading)
                report("a table row that follows no heading and separator line")
            exit bad
        }
    ' "$file" || status=1
done
exit $status
