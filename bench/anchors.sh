#!/usr/bin/env bash
# Re-takes the speed table: Marlume beside the programs it is measured against (a Qt window with
# one text label, shown at a fixed size and sized to its text, and a Qt window that filters and
# paints the same lines as the panel, both built from bench/, rofi and CopyQ) on a private Xvfb
# display with openbox and a tray host, then the core budgets from the core benchmarks. Launches
# alternate between the programs and the medians are printed, with the load average before and
# after: figures taken on a busy machine are only worth comparing within one run (the processor
# times vary less).
# Installs the anchors when they are missing and builds what it runs.
# Usage: bench/anchors.sh [BUILD-DIRECTORY] [RUNS] [ROWS]   (defaults: build/test, 9, all)
# ROWS picks some of the table's rows, comma-separated: launch, keys, idle, core.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/test}")
runs=${2:-9}
rows=",${3:-launch,keys,idle,core},"
wants() { [[ $rows == *",$1,"* ]]; }

bash "$root/scripts/setup-deps.sh" --bench || { echo "anchors.sh: could not install the anchors"; exit 1; }
cmake --build "$build" --target marlume bench_launch_label_window bench_keystroke_floor_window bench_window_timer bench_seed_configuration \
  bench_model_bench bench_bulk_bench bench_store_bench >/dev/null || { echo "anchors.sh: build failed"; exit 1; }

# shellcheck source=../tests/e2e/xvfb-lib.sh
source "$root/tests/e2e/xvfb-lib.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
xvfb_start 1280x800x24 || exit 1
openbox >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype pixel --width 60 --heighttype pixel --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

timer="$build/bench_window_timer"
marlume="$build/marlume"
label="$build/bench_launch_label_window"
# Qt Network, which Marlume's single-instance channel needs, with the libraries it brings.
qt_network=$(ldd "$marlume" | awk '$1 ~ /^libQt6Network/ { print $3 }')
floor="$build/bench_keystroke_floor_window"
lines="$work/lines.txt"
# The default configuration, and one with 10,000 user shortcuts (whose lines rofi filters too).
mkdir -p "$work/default" "$work/large"
XDG_CONFIG_HOME="$work/large" "$build/bench_seed_configuration" 10000 "$lines" || exit 1

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { awk -v name="$1" '{ for (i = 1; i < NF; ++i) if ($i == name) print $(i + 1) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "n/a"; else printf "%.2f", a / b }'; }

# launch NAME TITLE CONFIG COMMAND...: one launch to the mapped window, appended to $work/NAME.
launch() {
  local name=$1 title=$2 config=$3
  shift 3
  XDG_CONFIG_HOME="$work/$config" "$timer" launch "$title" 300 "$@" >>"$work/$name" 2>/dev/null
}
rofi_dmenu() { exec rofi -dmenu -i <"$lines"; }
export -f rofi_dmenu
export lines

if wants launch; then
  echo "launching, $runs rounds ..." >&2
  # One warm-up each, so every program reads its libraries from the page cache.
  for round in $(seq 0 "$runs"); do
    [ "$round" -eq 0 ] && suffix=.warm || suffix=""
    launch "label$suffix" "Qt label window" default "$label"
    launch "labelfit$suffix" "Qt label window" default "$label" --fit-text
    launch "labelnet$suffix" "Qt label window" default env LD_PRELOAD="$qt_network" "$label" --fit-text
    launch "marlume$suffix" Marlume default "$marlume"
    launch "marlume10k$suffix" Marlume large "$marlume"
    launch "rofi$suffix" "rofi - dmenu" default bash -c rofi_dmenu
  done
fi

# keys NAME TITLE CONFIG COMMAND...: starts the program, types the same keys into its window.
keys=(1 2 3 BackSpace BackSpace BackSpace 4 5 BackSpace BackSpace)
keys() {
  local name=$1 title=$2 config=$3 pid
  shift 3
  XDG_CONFIG_HOME="$work/$config" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  "$timer" keys "$title" 150 "${keys[@]}" >>"$work/$name" 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
if wants keys; then
  echo "typing ..." >&2
  # Rounds alternate between the programs, as launches do, so a slower stretch of the machine
  # weighs on all three alike.
  for round in $(seq 1 3); do
    keys keys.marlume Marlume large "$marlume"
    keys keys.floor "Keystroke floor window" default "$floor" "$lines"
    keys keys.rofi "rofi - dmenu" default bash -c rofi_dmenu
  done
fi

if wants idle; then
  # Idle: Marlume with its panel hidden beside CopyQ, over the same 60 seconds.
  echo "idle for 60 s ..." >&2
  XDG_CONFIG_HOME="$work/default" "$marlume" >/dev/null 2>&1 &
  idle_marlume=$!
  pids+=("$idle_marlume")
  XDG_CONFIG_HOME="$work/default" copyq >/dev/null 2>&1 &
  idle_copyq=$!
  pids+=("$idle_copyq")
  sleep 3
  xdotool search --onlyvisible --name '^Marlume$' windowactivate --sync key Escape >/dev/null 2>&1
  sleep 5
  cpu_ns() { cut -d' ' -f1 "/proc/$1/schedstat" 2>/dev/null || echo 0; }
  marlume_before=$(cpu_ns "$idle_marlume")
  copyq_before=$(cpu_ns "$idle_copyq")
  start=$(date +%s%N)
  sleep 60
  elapsed=$(($(date +%s%N) - start))
  idle_percent() { awk -v used="$1" -v total="$elapsed" 'BEGIN { printf "%.4f", 100 * used / total }'; }
  idle_m=$(idle_percent $(($(cpu_ns "$idle_marlume") - marlume_before)))
  idle_c=$(idle_percent $(($(cpu_ns "$idle_copyq") - copyq_before)))
  rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
  rss_m=$(rss_mb "$idle_marlume")
  rss_c=$(rss_mb "$idle_copyq")
fi

# Core budgets: time per iteration from the core benchmarks (CSV: name,iterations,real,cpu,unit,...).
# The CSV writer stops at the first benchmark whose counters differ from the first one's, so the
# scans (which count their hits) run apart from the benchmarks without counters.
core() { "$build/$1" --benchmark_format=csv --benchmark_filter="$2" 2>/dev/null | tr -d '"' | awk -F, 'NR > 1 { print $1, $3, $5 }'; }
touch "$work/core"
if wants core; then
  echo "core benchmarks ..." >&2
  core bench_model_bench 'normalizeText' >"$work/core"
  core bench_model_bench 'matchScan|substringScan' >>"$work/core"
  core bench_bulk_bench 'ModifierWords' >>"$work/core"
  core bench_store_bench 'firstSearch' >>"$work/core"
fi
core_time() { awk -v name="$1" '$1 == name { printf "%.2f %s", $2, $3 }' "$work/core"; }
core_value() { awk -v name="$1" '$1 == name { print $2 }' "$work/core"; }
scan_ratio() { ratio "$(core_value "matchScan/$1")" "$(core_value "substringScan/$1")"; }

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
m() { touch "$work/$1" && field "$2" <"$work/$1" | median; }
launch_m=$(m marlume mapped)
launch_l=$(m label mapped)
launch_big=$(m marlume10k mapped)
first_m=$(m keys.marlume first)
settled_m=$(m keys.marlume settled)
first_r=$(m keys.rofi first)
settled_r=$(m keys.rofi settled)
first_f=$(m keys.floor first)
settled_f=$(m keys.floor settled)

cat <<EOF

Load average before: $load_before; after: $load_after. Medians of $runs launches, $((3 * ${#keys[@]})) keystrokes.

| measure | Marlume | anchor | ratio | goal |
|---|---|---|---|---|
EOF
wants idle && cat <<EOF
| idle CPU, panel hidden, 60 s | ${idle_m} % of a core | CopyQ ${idle_c} % | | ≤ 0.01 % |
EOF
wants idle && cat <<EOF
| resident memory, idle | ${rss_m} MB | CopyQ ${rss_c} MB | | ≤ 60 MB |
EOF
wants launch && cat <<EOF
| launch → panel mapped | $launch_m ms (processor $(m marlume cpu) ms) | label window $launch_l ms (processor $(m label cpu) ms); rofi $(m rofi mapped) ms | $(ratio "$launch_m" "$launch_l") × label | ≤ 1.2 × label |
EOF
wants launch && cat <<EOF
| launch → mapped, fonts loaded first | the label window sized to its text: $(m labelfit mapped) ms (processor $(m labelfit cpu) ms) | label window $launch_l ms | $(ratio "$(m labelfit mapped)" "$launch_l") × label; Marlume $(ratio "$launch_m" "$(m labelfit mapped)") × it | |
EOF
wants launch && cat <<EOF
| launch → mapped, fonts first, Qt Network loaded | that window with Qt Network loaded too: $(m labelnet mapped) ms (processor $(m labelnet cpu) ms) | label window $launch_l ms | $(ratio "$(m labelnet mapped)" "$launch_l") × label; Marlume $(ratio "$launch_m" "$(m labelnet mapped)") × it | |
EOF
wants launch && cat <<EOF
| launch with 10,000 user shortcuts | $launch_big ms (processor $(m marlume10k cpu) ms) | default launch $launch_m ms | $(ratio "$launch_big" "$launch_m") × default | ≤ 2 × default |
EOF
wants keys && cat <<EOF
| keystroke → list drawn, 10,000 | first $first_m ms, settled $settled_m ms; $(m keys.marlume repaints) repaint(s), $(m keys.marlume rects) rectangles | rofi: first $first_r ms, settled $settled_r ms; $(m keys.rofi repaints) repaint(s), $(m keys.rofi rects) rectangles | $(ratio "$settled_m" "$settled_r") × rofi | ≤ 1.5 × rofi, one repaint |
EOF
wants keys && cat <<EOF
| keystroke → list drawn, Qt's floor | the same lines filtered and drawn by one Qt widget | first $first_f ms, settled $settled_f ms; $(m keys.floor repaints) repaint(s), $(m keys.floor rects) rectangles | Marlume $(ratio "$settled_m" "$settled_f") × floor; floor $(ratio "$settled_f" "$settled_r") × rofi | |
EOF
wants core && cat <<EOF
| first search after launch | $(core_time firstSearch) | | | ≤ 15 ms |
EOF
wants core && cat <<EOF
| normalize, 40 mixed characters / with an option word | $(core_time normalizeText/mixed40) / $(core_time normalizeText/mixed40WithOptionWord) | | | ≤ 1 µs |
EOF
wants core && cat <<EOF
| parseBulkText, 2,000 lines with modifier words | $(core_time BM_ParseBulkText_2000Lines_ModifierWords) | | | ≤ 5 ms |
EOF
wants core && cat <<EOF
| matches scan ÷ plain substring scan (few hits / keys / Hangul) | $(scan_ratio fewHits) / $(scan_ratio keys) / $(scan_ratio hangulEveryDocument) | | | ≤ 1.3 each |
EOF
exit 0
