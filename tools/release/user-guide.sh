#!/bin/sh
# Makes the release's README.txt from the README's user part (everything
# before "## Building from source"): plain text, headings underlined, code
# fences and pictures dropped, CRLF line ends for Notepad.
# Usage: user-guide.sh README.md OUTPUT
set -eu
awk '
    /^## Building from source/ { exit }
    /^[ \t]*```/ { next }
    /^!\[/ { next }
    /^#+ / {
        level = index($0, " ") - 1
        title = substr($0, level + 2)
        print title
        rule = ""
        for (i = 0; i < length(title); ++i)
            rule = rule (level <= 2 ? "=" : "-")
        print rule
        next
    }
    { print }
' "$1" | sed 's/$/\r/' > "$2.new"
mv "$2.new" "$2"
