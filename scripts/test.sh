#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"
configure_build() {
    local dir="$1"; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRAYONIX_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}
run_suite() {
    local dir="$1"
    configure_build "$@"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 120
}

echo "== build and test =="
run_suite build/release
# Benches compile out the comparisons whose peers are missing; a machine without them must build too.
echo "== benchmarks without their optional peers =="
configure_build build/bench-minimal -DCMAKE_BUILD_TYPE=Release -DCRAYONIX_TESTS=OFF -DCRAYONIX_CONTENT=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_OpenCV=TRUE -DCRAYONIX_WITH_MYPAINT=OFF
echo "== sanitizer build and test =="
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build/asan -DCRAYONIX_SANITIZE=ON
