#!/bin/sh
# Makes a release text from a Markdown file, everything before the heading
# STOP when one is given (README.txt: the README's part for pilots, up to
# "## Building from source"): plain text, headings underlined, code fences,
# pictures and bold marks dropped, CRLF line ends for Notepad.
# Usage: plain-text.sh INPUT.md OUTPUT [STOP]
set -eu
awk -v stop="${3:-}" '
    stop != "" && index($0, stop) == 1 { exit }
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
    { gsub(/\*\*/, ""); print }
' "$1" | sed 's/$/\r/' > "$2.new"
mv "$2.new" "$2"
