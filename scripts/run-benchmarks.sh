#!/usr/bin/env bash
# Builds and runs the benchmarks and prints one table of their figures:
#   natively (preset bench: optimised, no sanitizers) the cost of a frame of
#   each gauge and of an idle tuner tooltip, beside a baseline that makes only
#   the host variable reads a frame cannot avoid;
#   under Wine (preset windows) the same two frames of the built 32-bit
#   Kestrune.gau beside the same baseline in the same process, and the wall
#   time of a retune and of loading the module, beside the load of a trivial
#   DLL in the same run; on a virtual display, Kestrune Setup's list of all
#   1,898 keys beside the raw reads.
# Each row says what ran: the module logic built natively for x86-64, the
# shipped Kestrune.gau under Wine, or Kestrune Setup under Wine.
# Build folders: KESTRUNE_BENCH_BUILD (build/bench), KESTRUNE_WINDOWS_BUILD (build/windows).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh bench

bench_dir=${KESTRUNE_BENCH_BUILD:-build/bench}
windows_dir=${KESTRUNE_WINDOWS_BUILD:-build/windows}
jobs=$(nproc)

echo "Building the benchmarks..." >&2
cmake --preset bench -B "$bench_dir" >/dev/null
cmake --build "$bench_dir" -j "$jobs" --target kestrune-frame-benchmarks >/dev/null
cmake --preset windows -B "$windows_dir" >/dev/null
cmake --build "$windows_dir" -j "$jobs" --target kestrune-retune-benchmark kestrune-channel-list-benchmark \
    kestrune-live-benchmark kestrune-channels kestrune-program-benchmark kestrune_release >/dev/null
windows_dir=$(realpath "$windows_dir")

echo "Running the frame benchmarks..." >&2
frames=$("$bench_dir/tools/benchmarks/kestrune-frame-benchmarks" --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null)
if grep -q ',true,' <<<"$frames"; then
    echo "A frame benchmark failed:" >&2
    grep ',true,' <<<"$frames" >&2
    exit 1
fi

echo "Running the retune benchmark under Wine..." >&2
prefix=$windows_dir/wineprefix
cmake/wine-run.sh "$prefix" wineboot -i
retune=$(cmake/wine-run.sh "$prefix" "$windows_dir/tools/benchmarks/kestrune-retune-benchmark.exe" \
    "$windows_dir/module/Kestrune.gau" "$windows_dir/tools/benchmarks/trivial.dll" \
    "$windows_dir/tools/voice-client-standin" 201 | tr -d '\r')

echo "Running the Live benchmark under Wine, and a watch for 60 s beside an idle process..." >&2
live=$(cmake/wine-run.sh "$prefix" "$windows_dir/tools/benchmarks/kestrune-live-benchmark.exe" \
    "$windows_dir/module/Kestrune.gau" | tr -d '\r')
live+=$'\n'$(cmake/wine-run.sh "$prefix" "$windows_dir/tools/benchmarks/kestrune-live-benchmark.exe" --frames \
    "$windows_dir/module/Kestrune.gau" "$windows_dir/tools/channel-table/kestrune-channels.exe" 1001 | tr -d '\r')
live+=$'\n'$(scripts/live-cpu-share.sh "$prefix" "$windows_dir" 60)
live_figure() {
    awk -v name="$1" '$1 == name { print $2 }' <<<"$live"
}

echo "Running the channel list benchmark under Wine, on a virtual display..." >&2
list=$(cmake/wine-window-run.sh "$windows_dir/wineprefix-windows" \
    "$windows_dir/tools/benchmarks/kestrune-channel-list-benchmark.exe" 5 | tr -d '\r') || true
list_figure() {  # microseconds of a channel list figure
    awk -v name="$1" '$1 == name { print $2 }' <<<"$list"
}
list_us=$(list_figure list_us)
read_us=$(list_figure raw_read_us)

echo "Running the shipped programs beside the plainest programs, on a virtual display..." >&2
windows_path() {  # Wine's Z: drive is the root
    printf 'Z:%s' "${1//\//\\}"
}
programs=$(cmake/wine-window-run.sh "$windows_dir/wineprefix-programs" \
    "$windows_dir/tools/benchmarks/kestrune-program-benchmark.exe" "$(windows_path "$windows_dir/release")" \
    "$(windows_path "$windows_dir/module/Kestrune.gau")" "$(windows_path "$windows_dir/tools/voice-client-standin")" \
    "$(windows_path "$windows_dir/tools/panel-simulator/kestrune-panel.exe")" \
    "$(windows_path "$windows_dir/tools/benchmarks/kestrune-trivial-program.exe")" \
    "$(windows_path "$windows_dir/tools/benchmarks/kestrune-trivial-dialog.exe")" \
    "$(windows_path "$windows_dir/tools/benchmarks/kestrune-setup-dialog-alone.exe")" \
    "$(windows_path "$windows_dir/program-benchmark")" 11 | tr -d '\r') || true
program_figure() {
    awk -v name="$1" '$1 == name { print $2 }' <<<"$programs"
}
release=$windows_dir/benchmark-release
rm -rf "$release"
cpack --config "$windows_dir/CPackConfig.cmake" -B "$release" >/dev/null
archive=$(ls "$release"/Kestrune-*.zip)
mkdir -p "$release/unpacked"
(cd "$release/unpacked" && cmake -E tar xf "$archive")

median() {  # nanoseconds of a frame benchmark's median
    awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }' <<<"$frames"
}
figure() {  # a Wine figure: microseconds, or nanoseconds for a frame
    awk -v name="$1" '$1 == name { print $2 }' <<<"$retune"
}

tuner=$(median TunerUpdateFrame)
tuner_base=$(median TunerBaselineFrame)
lamp=$(median LampUpdateFrame)
lamp_base=$(median LampBaselineFrame)
idle1=$(median TunerStatusTextIdle/1)
idle2=$(median TunerStatusTextIdle/2)
trivial=$(figure trivial_load_us)
load=$(figure module_load_us)
first=$(figure first_retune_us)
again=$(figure retune_us)
repetitions=$(figure repetitions)
wine_tuner=$(figure module_tuner_update_ns)
wine_tuner_base=$(figure module_tuner_baseline_ns)
wine_lamp=$(figure module_lamp_update_ns)
wine_lamp_base=$(figure module_lamp_baseline_ns)
size=$(stat -c %s "$windows_dir/module/Kestrune.gau")

native="logic, x86-64, GCC -O2, native"
dll="Kestrune.gau, 32-bit, under Wine"
awk -v tuner="$tuner" -v tuner_base="$tuner_base" -v lamp="$lamp" -v lamp_base="$lamp_base" \
    -v wtuner="$wine_tuner" -v wtuner_base="$wine_tuner_base" -v wlamp="$wine_lamp" \
    -v wlamp_base="$wine_lamp_base" -v native="$native" -v dll="$dll" \
    -v idle1="$idle1" -v idle2="$idle2" -v trivial="$trivial" -v load="$load" -v first="$first" \
    -v again="$again" -v reps="$repetitions" -v size="$size" -v list="$list_us" -v read="$read_us" \
    -v block="$(live_figure block_read_ns)" -v plain="$(live_figure plain_read_ns)" \
    -v listing="$(live_figure listing_us)" -v watch="$(live_figure watch_share)" \
    -v watch_server="$(live_figure watch_server_share)" -v idle="$(live_figure idle_share)" \
    -v idle_server="$(live_figure idle_server_share)" -v wtuner_alone="$(live_figure tuner_alone_ns)" \
    -v wtuner_watched="$(live_figure tuner_watched_ns)" -v wlamp_alone="$(live_figure lamp_alone_ns)" \
    -v wlamp_watched="$(live_figure lamp_watched_ns)" 'BEGIN {
    print "| Figure | What ran | Time | Measured against | Ratio |"
    print "|---|---|---|---|---|"
    printf "| `TunerUpdate`, powered, nothing changed | %s | %.1f ns | baseline: its 4 host variable reads, %.1f ns | %.2f (goal <= 1.25) |\n", dll, wtuner, wtuner_base, wtuner / wtuner_base
    printf "| `LampUpdate`, powered | %s | %.1f ns | baseline: its 2 host variable reads, %.1f ns | %.2f (goal <= 1.25) |\n", dll, wlamp, wlamp_base, wlamp / wlamp_base
    printf "| `TunerUpdate`, powered, nothing changed | %s | %.1f ns | baseline: its 4 host variable reads, %.1f ns | %.2f (goal <= 1.25) |\n", native, tuner, tuner_base, tuner / tuner_base
    printf "| `LampUpdate`, powered | %s | %.1f ns | baseline: its 2 host variable reads, %.1f ns | %.2f (goal <= 1.25) |\n", native, lamp, lamp_base, lamp / lamp_base
    printf "| `TunerStatusText`, PanelState 1, no retune pending | %s | %.1f ns | tuner baseline, %.1f ns | %.2f |\n", native, idle1, tuner_base, idle1 / tuner_base
    printf "| `TunerStatusText`, PanelState 2 | %s | %.1f ns | tuner baseline, %.1f ns | %.2f |\n", native, idle2, tuner_base, idle2 / tuner_base
    printf "| Retune, library bound (median of %d) | %s | %.0f us | `LoadLibraryA` of a trivial DLL, %.0f us | %.2f |\n", reps, dll, again, trivial, again / trivial
    printf "| First retune of the process (loads and binds TSRemote.dll) | %s | %.0f us | trivial DLL load, %.0f us | %.2f |\n", dll, first, trivial, first / trivial
    printf "| Loading Kestrune.gau (median of %d) | %s | %.0f us | trivial DLL load, %.0f us | %.2f |\n", reps, dll, load, trivial, load / trivial
    if (list != "")
        printf "| Kestrune Setup: the list of all 1,898 keys appears (median of 5) | KestruneSetup.exe under Wine, virtual display | %.0f ms | the raw reads of those values in the same process, %.0f ms | %.2f (goal <= 2) |\n", list / 1000, read / 1000, list / read
    else
        print "| Kestrune Setup: the list of all 1,898 keys appears | not run: no xvfb-run | | | |"
    printf "| Live: one read of the simulator'"'"'s shared block (7 fields) | kestrune_live under Wine | %.1f ns | 7 reads of plain memory, %.1f ns | %.1f |\n", block, plain, block / plain
    printf "| Live: one listing of the processes with Kestrune.gau (median of 21) | kestrune_live under Wine | %.0f ms | the 2 s between listings | %.3f |\n", listing / 1000, listing / 2e6
    printf "| Live: `kestrune-channels watch`, 250 ms interval, 60 s (its process, the wine server) | kestrune-channels.exe under Wine | %.2f %%, %.2f %% of a processor | a process that only waits: %.2f %%, %.2f %% | +%.2f %% |\n", watch * 100, watch_server * 100, idle * 100, idle_server * 100, (watch + watch_server - idle - idle_server) * 100
    printf "| `TunerUpdate` with a watch of the same module running in another process (medians of 3 turns) | %s | %.1f ns | alone, in turns with it, %.1f ns | %.2f |\n", dll, wtuner_watched, wtuner_alone, wtuner_watched / wtuner_alone
    printf "| `LampUpdate` with a watch of the same module running in another process | %s | %.1f ns | alone, in turns with it, %.1f ns | %.2f |\n", dll, wlamp_watched, wlamp_alone, wlamp_watched / wlamp_alone
    printf "| Size of Kestrune.gau | the file | %d bytes (%.1f KiB) | limit 96 KiB | %.2f |\n", size, size / 1024, size / 98304
}'
if [ -z "$(program_figure repetitions)" ]; then
    echo "| The shipped programs beside the plainest ones | not run: ${programs:-no xvfb-run} | | | |"
else
    awk -v trivial="$(program_figure trivial_version_us)" -v reps="$(program_figure repetitions)" \
        -v setup="$(program_figure version_us_KestruneSetup)" -v channels="$(program_figure version_us_kestrune-channels)" \
        -v install="$(program_figure version_us_kestrune-install)" -v lamp="$(program_figure version_us_kestrune-lamp)" \
        -v pipe="$(program_figure list_pipe_us)" -v nul="$(program_figure list_nul_us)" \
        -v panel="$(program_figure panel_retune_us)" -v check="$(program_figure check_us)" \
        -v dialog="$(program_figure trivial_dialog_us)" -v window="$(program_figure setup_window_us)" \
        -v alone="$(program_figure setup_dialog_alone_us)" 'BEGIN {
        run = "under Wine, virtual display"
        version = "a trivial static C++ program, built alike: `--version`, %.1f ms"
        printf "| `KestruneSetup.exe --version` (median of %d) | %s | %.1f ms | " version " | %.2f (goal <= 1.15) |\n", reps, run, setup / 1000, trivial / 1000, setup / trivial
        printf "| `kestrune-channels.exe --version` | %s | %.1f ms | " version " | %.2f (goal <= 1.15) |\n", run, channels / 1000, trivial / 1000, channels / trivial
        printf "| `kestrune-install.exe --version` | %s | %.1f ms | " version " | %.2f (goal <= 1.15) |\n", run, install / 1000, trivial / 1000, install / trivial
        printf "| `kestrune-lamp.exe --version` | %s | %.1f ms | " version " | %.2f (goal <= 1.15) |\n", run, lamp / 1000, trivial / 1000, lamp / trivial
        printf "| `kestrune-channels list`, 1,898 entries, into NUL | %s | %.0f ms | the same into a pipe, %.0f ms | %.2f (goal <= 1.2) |\n", run, nul / 1000, pipe / 1000, nul / pipe
        printf "| `kestrune-channels check`, a voice client that answers at once | %s | %.0f ms | the same retune flown in one process by `kestrune-panel`, %.0f ms | %.2f (goal <= 1.5) |\n", run, check / 1000, panel / 1000, check / panel
        printf "| Kestrune Setup'"'"'s window visible, 1,898 entries in the table | %s | %.0f ms | a trivial static dialog visible, %.0f ms | %.2f (goal <= 1.3) |\n", run, window / 1000, dialog / 1000, window / dialog
        printf "| Kestrune Setup'"'"'s window visible, 1,898 entries in the table | %s | %.0f ms | its own dialog shown by a program that does nothing else, %.0f ms | %.2f |\n", run, window / 1000, alone / 1000, window / alone
    }'
fi
for file in "$release/unpacked"/* "$archive"; do
    name=$(basename "$file")
    case $name in
        KestruneSetup.exe) goal=614400 ;;
        kestrune-*.exe) goal=512000 ;;
        *.zip) goal=921600 ;;
        *) goal= ;;
    esac
    bytes=$(stat -c %s "$file")
    if [ -n "$goal" ]; then
        awk -v name="$name" -v bytes="$bytes" -v goal="$goal" 'BEGIN {
            printf "| Size of %s | the release'"'"'s file | %d bytes (%.0f KiB) | goal <= %d KiB | %.2f |\n", name, bytes, bytes / 1024, goal / 1024, bytes / goal }'
    else
        printf '| Size of %s | the release'"'"'s file | %d bytes | | |\n' "$name" "$bytes"
    fi
done
