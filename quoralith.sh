#!/usr/bin/env bash
# Sets up, builds and plays or tests Quoralith.
#   ./quoralith.sh play   install what is missing, build, make the resources, start the game
#   ./quoralith.sh test   install what is missing, build, make the resources, run every test
# QUORALITH_SANITIZE=1 builds into build-asan with the address and undefined-behaviour sanitizers.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode=${1:-play}

packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-mixer-dev libsdl2-gfx-dev libpng-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          libcairo2-dev fonts-dejavu-core libebur128-dev
          clang libclang-rt-dev clang-format
          xvfb xdotool imagemagick)

install_missing() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

build() {
    local dir=$1; shift
    cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$(nproc)"
}

install_missing
if [ "${QUORALITH_SANITIZE:-0}" = 1 ]; then
    build_dir="$here/build-asan"
    build "$build_dir" -DQUORALITH_WERROR=ON -DQUORALITH_SANITIZE=ON
else
    build_dir="$here/build"
    build "$build_dir" -DQUORALITH_WERROR=ON
fi

case "$mode" in
    play)
        exec "$build_dir/quoralith" ;;
    test)
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2 ;;
esac
