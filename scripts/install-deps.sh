#!/usr/bin/env bash
# Installs every Debian package the app and its tests need. Safe to run twice:
# apt-get skips what is already there, and the package list is only refreshed
# when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libsndfile1-dev
  libcurl4-openssl-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev
  # benchmarks build in every test run (their optional peers come with --bench)
  libbenchmark-dev
  fonts-comic-neue
  # content pipeline (assets/): pictures, sounds, fonts
  librsvg2-bin libpng-dev fluidsynth fluid-soundfont-gm sox libsox-fmt-all python3 python3-fonttools
  espeak-ng
  # Debian's npm conflicts with a node that already bundles its own npm; keep that one.
  $(command -v npm >/dev/null 2>&1 || echo nodejs npm)
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libopencv-dev libmypaint-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
