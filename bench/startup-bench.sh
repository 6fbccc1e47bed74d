#!/usr/bin/env bash
# Start-up and frame cost of the desktop program, as ratios to a bare SDL program measured in the
# same run on the same machine:
#   start-up:   process start to the first rendered menu frame (`--headless --start-scene menu
#               --frames 1`), against a program that opens the same offscreen window and renders one
#               frame; both times include the process exit;
#   menu frame: one frame of the menu at 1280 x 720 (update and software render), from the
#               difference between a 1-frame and an N-frame run, against clearing the same window.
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
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target crayonix >/dev/null
app="$build/crayonix"
bare="$build/bare_sdl_frame"
# shellcheck disable=SC2046
c++ -O2 -std=c++20 bench/reference/BareSdlFrame.cpp $(pkg-config --cflags --libs sdl2) -o "$bare"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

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

app_run() { "$app" --headless --start-scene menu --data-dir "$work/data" --frames "$1"; }

app_run 1 >/dev/null 2>&1  # warm the file cache and create the settings store
"$bare" 1 >/dev/null 2>&1

app1=$(median_ms app_run 1)
bare1=$(median_ms "$bare" 1)
appN=$(median_ms app_run $((frames + 1)))
bareN=$(median_ms "$bare" $((frames + 1)))

awk -v a1="$app1" -v b1="$bare1" -v aN="$appN" -v bN="$bareN" -v n="$frames" 'BEGIN {
    printf "start-up to the first menu frame: crayonix %.1f ms, bare SDL %.1f ms, ratio %.2f (goal: under 2)\n",
           a1, b1, a1 / b1
    af = (aN - a1) / n; bf = (bN - b1) / n
    if (bf <= 0) bf = 1e-6
    printf "menu frame at 1280x720: crayonix %.3f ms, clearing the window %.3f ms, ratio %.1f\n", af, bf, af / bf
}'
