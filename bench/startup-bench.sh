#!/usr/bin/env bash
# Start-up of the desktop program against a bare SDL program that opens the same offscreen window and
# renders one frame, measured in the same run on the same machine (medians of RUNS runs):
#   first frame:   process start to the first presented frame (the splash), as a ratio to the bare
#                  program's process start to its first frame;
#   menu:          the splash's last frame to the menu's first one, in 60 Hz frames;
#   longest frame: the main thread's longest frame after the first one, up to a second after the menu is
#                  up (processor time of the main thread, which a busy machine does not inflate), and
#                  the first frame's own work, which counts in the first figure;
#   album change:  the longest frame of menu -> coloring -> album with 12 colored pictures, in frames;
#   menu frame:    one frame of the menu at 1280 x 720 (update and software render), from the
#                  difference between a 1-frame and an N-frame run, against clearing the same window.
# The program writes its frames with CRAYONIX_FRAME_TRACE (frame, scene, presented at, work).
# Usage: bash bench/startup-bench.sh [build-dir] (default build/bench, configured as Release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build/bench}"
runs="${RUNS:-11}"
frames="${FRAMES:-300}"

bash scripts/install-deps.sh --bench
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCRAYONIX_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "${JOBS:-6}" --target crayonix >/dev/null
app="$build/crayonix"
bare="$build/bare_sdl_frame"
# shellcheck disable=SC2046
c++ -O2 -std=c++20 bench/reference/BareSdlFrame.cpp $(pkg-config --cflags --libs sdl2) -o "$bare"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
trace="$work/trace.txt"
frame_ns=16666667

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Median wall time in milliseconds of `runs` runs of the given command.
median_ms() {
    local i t0 t1
    for ((i = 0; i < runs; i++)); do
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1
        t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000))
    done | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] / 1000 }'
}

# One start through the splash to the menu:
# "first-frame-ms splash-to-menu-ns longest-work-ns first-frame-work-ns".
startup_run() {
    local t0
    t0=$(date +%s%N)
    CRAYONIX_FRAME_TRACE="$trace" "$app" --headless --data-dir "$work/data" --frames 200 >/dev/null 2>&1
    awk -v t0="$t0" '
        NR == 1 { first = $3; firstWork = $4 }
        $2 == "menu" && !menu { menu = $1; change = $3 - last }
        { last = $3 }
        NR > 1 && (!menu || $1 <= menu + 60) { if ($4 > longest) longest = $4 }
        END { printf "%.3f %d %d %d\n", (first - t0) / 1e6, change, longest, firstWork }' "$trace"
}

bare_run() {
    local t0 t1
    t0=$(date +%s%N)
    t1=$("$bare" 1 2>/dev/null | head -1)
    awk -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.3f\n", (t1 - t0) / 1e6 }'
}

startup_run >/dev/null  # warm the file cache and create the settings store
bare_run >/dev/null
for ((i = 0; i < runs; i++)); do
    startup_run >>"$work/app.txt"
    bare_run >>"$work/bare.txt"
done
app_first=$(cut -d' ' -f1 "$work/app.txt" | median)
app_change=$(cut -d' ' -f2 "$work/app.txt" | median)
app_longest=$(cut -d' ' -f3 "$work/app.txt" | median)
app_first_work=$(cut -d' ' -f4 "$work/app.txt" | median)
bare_first=$(median <"$work/bare.txt")

# The coloring book with 12 colored pictures in its first album: six fills on each, stored as the
# program stores them.
seed="$work/album"
mkdir -p "$seed"
"$app" --headless --start-scene menu --data-dir "$seed" --frames 3 >/dev/null 2>&1
{
    echo "BEGIN;"
    for s in $(seq 0 11); do
        p="Album0-Shape$s"
        echo "INSERT OR REPLACE INTO kv VALUES ('$p-HistoryPointer', 0, 5), ('$p-HistorySize', 0, 6);"
        for i in $(seq 0 5); do
            e="$p-Element$i"
            echo "INSERT OR REPLACE INTO kv VALUES ('$e-position', 2, '$((160 + i * 140)),$((300 + (i % 3) * 200))'),
                  ('$e-oldColor', 2, '255,255,255,255'), ('$e-newColor', 2, '$((40 * i)),120,$((200 - 30 * i)),255');"
        done
    done
    echo "COMMIT;"
} | sqlite3 "$seed/settings.db"
printf '3 dump %s\n' "$work/menu.json" >"$work/dump.txt"
"$app" --headless --start-scene menu --data-dir "$work/data" --script "$work/dump.txt" >/dev/null 2>&1
coloring=$(python3 -c '
import json, sys
for o in json.load(open(sys.argv[1]))["objects"]:
    if o["name"] == "ColoringAButton":
        r = o["rect"]; print(int(r["x"] + r["width"] / 2), int(r["y"] + r["height"] / 2))' "$work/menu.json")
printf '10 tap %s\n40 tap 304 380\n240 quit\n' "$coloring" >"$work/album.txt"
album_run() {
    rm -rf "$work/album-run"
    cp -r "$seed" "$work/album-run"
    CRAYONIX_FRAME_TRACE="$trace" "$app" --headless --start-scene menu --data-dir "$work/album-run" \
        --script "$work/album.txt" >/dev/null 2>&1
    awk '$1 >= 10 { if ($4 > longest) longest = $4 } END { print longest }' "$trace"
}
album_longest=$(for ((i = 0; i < runs; i++)); do album_run; done | median)

app_run() { "$app" --headless --start-scene menu --data-dir "$work/data" --frames "$1"; }
app1=$(median_ms app_run 1)
bare1=$(median_ms "$bare" 1)
appN=$(median_ms app_run $((frames + 1)))
bareN=$(median_ms "$bare" $((frames + 1)))

awk -v af="$app_first" -v bf="$bare_first" -v fw="$app_first_work" -v ch="$app_change" -v lo="$app_longest" -v al="$album_longest" \
    -v fr="$frame_ns" -v a1="$app1" -v b1="$bare1" -v aN="$appN" -v bN="$bareN" -v n="$frames" 'BEGIN {
    printf "start to the first frame (splash): crayonix %.1f ms, bare SDL %.1f ms, ratio %.2f (goal: under 3)\n",
           af, bf, af / bf
    printf "splash to the first menu frame: %.1f ms, %.2f frames (goal: under 2)\n", ch / 1e6, ch / fr
    printf "longest start-up frame on the main thread: %.1f ms, %.2f frames (goal: under 1); the first frame itself: %.1f ms\n",
           lo / 1e6, lo / fr, fw / 1e6
    printf "longest frame of menu -> coloring -> album (12 colored pictures): %.1f ms, %.2f frames (goal: under 2)\n",
           al / 1e6, al / fr
    bfr = (bN - b1) / n; afr = (aN - a1) / n
    if (bfr <= 0) bfr = 1e-6
    printf "menu frame at 1280x720: crayonix %.3f ms, clearing the window %.3f ms, ratio %.1f\n", afr, bfr, afr / bfr
}'
