#!/usr/bin/env bash
# The processor share of `kestrune-channels watch` at its default interval,
# beside a process that only waits, each over the same seconds, measured from
# outside: Wine answers GetProcessTimes for another process with the caller's
# own times. A third process holds the module's block mapped, as the simulator
# would, so that the watch has a block to read. The wine server's own time in
# each period is counted too, since listing processes makes it work.
# Usage: live-cpu-share.sh PREFIX WINDOWS_BUILD [SECONDS]
# Prints "name value" lines: idle_share, idle_server_share, watch_share, watch_server_share, seconds.
set -euo pipefail
prefix=$1
build=$2
seconds=${3:-60}
run="$(dirname "$0")/../cmake/wine-run.sh"
bench="$build/tools/benchmarks/kestrune-live-benchmark.exe"
channels="$build/tools/channel-table/kestrune-channels.exe"
module="$build/module/Kestrune.gau"
ticks_per_second=$(getconf CLK_TCK)

ticks() {  # user and system ticks of a Linux process
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

newest() {  # the Linux process of the newest Windows process whose command line begins with $1
    local pid=""
    for _ in $(seq 1 200); do
        pid=$(pgrep -n -f -- "^$1" || true)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo "live-cpu-share.sh: $1 did not start" >&2; exit 1; }
    echo "$pid"
}

server() {  # the wine server of this prefix: the newest working in the folder named after it
    local folder
    folder=server-$(stat -c '%D' "$prefix")-$(printf '%x' "$(stat -c '%i' "$prefix")")
    sleep 2  # a server whose last client has just ended may still be there
    for pid in $(ps -eo pid=,args= --sort=-start_time | awk '$2 ~ /^\/usr\/lib\/wine\/wineserver/ { print $1 }'); do
        case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in */"$folder") echo "$pid"; return ;; esac
    done
    echo "live-cpu-share.sh: no wine server works in a folder $folder" >&2
    exit 1
}

# Shares of one processor taken by process $2 and by the server over the period.
measure() {
    local name=$1 pid=$2 server_pid=$3
    local before server_before after server_after
    sleep 1  # past the process's start
    before=$(ticks "$pid"); server_before=$(ticks "$server_pid")
    sleep "$seconds"
    after=$(ticks "$pid"); server_after=$(ticks "$server_pid")
    kill "$pid" 2>/dev/null || true
    awk -v n="$name" -v p=$((after - before)) -v s=$((server_after - server_before)) -v t="$seconds" \
        -v hz="$ticks_per_second" 'BEGIN { printf "%s_share %.5f\n%s_server_share %.5f\n", n, p / hz / t, n, s / hz / t }'
}

"$run" "$prefix" "$bench" --hold "$module" $((2 * seconds + 15)) 2>/dev/null & disown
holder=$(newest "$bench --hold")
server_pid=$(server)

"$run" "$prefix" "$bench" --idle $((seconds + 15)) 2>/dev/null & disown
measure idle "$(newest "$bench --idle")" "$server_pid"
"$run" "$prefix" "$channels" watch --module "$module" >/dev/null 2>&1 & disown
measure watch "$(newest "$channels watch")" "$server_pid"
kill "$holder" 2>/dev/null || true  # else it ends by itself
echo "seconds $seconds"
