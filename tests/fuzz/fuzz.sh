#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (address and undefined-behaviour sanitizers) into
# build-fuzz/, seeds their corpora from the built resources, replays the regression corpus and
# fuzzes each target.
#   tests/fuzz/fuzz.sh                     every target: its regression corpus, then FUZZ_SECONDS (30) each
#   tests/fuzz/fuzz.sh <target> [seconds]  one target: its regression corpus, then that long (600)
# Targets: archive level_map data_files png sound key_events. The resources come from the g++ build
# in build/ (./quoralith.sh test makes it): they seed the corpora, and level_map draws its boards
# with the built images. The sound targets play on SDL's mixer with its dummy audio driver. Cases
# found that add coverage stay in build-fuzz/corpus/<target>; a crash is written to
# build-fuzz/artifacts/ and fails the run.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source_dir=$root/tests/fuzz
resources=$root/build/Resources
vfspack=$root/build/tools/vfspack/vfspack
out=$root/build-fuzz
all_targets=(archive level_map data_files png sound key_events)

if [ $# -gt 0 ]; then
    targets=("$1")
    seconds=${2:-600}
    case " ${all_targets[*]} " in *" $1 "*) ;; *) echo "unknown target $1; one of: ${all_targets[*]}" >&2; exit 2 ;; esac
else
    targets=("${all_targets[@]}")
    seconds=${FUZZ_SECONDS:-30}
fi

if [ ! -f "$resources/demo640x480.vfs" ] || [ ! -x "$vfspack" ]; then
    echo "No built resources in $resources: run ./quoralith.sh test first." >&2
    exit 2
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORALITH_FUZZ=ON \
    -DQUORALITH_FUZZ_RESOURCES="$resources" >/dev/null
cmake --build "$out" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Seeds: the built archives and what is inside them, and the data file the build ships.
seeds=$out/seeds
rm -rf "$seeds" "$out/unpacked"
mkdir -p "$seeds" "$out/unpacked" "$out/artifacts" "$out/logs"
for archive in demo640x480 effects music; do
    "$vfspack" extract "$resources/$archive.vfs" "$out/unpacked/$archive" >/dev/null
done
seed() {  # seed <target> <file>...
    mkdir -p "$seeds/$1"
    local target=$1; shift
    [ $# -eq 0 ] || cp "$@" "$seeds/$target/"
}
images=$out/unpacked/demo640x480
mapfile -t pngs < <(find "$images" -name '*.png' | sort | awk 'NR % 25 == 1')
seed level_map "$images"/maps/*.map
seed png "${pngs[@]}"
seed sound "$out"/unpacked/effects/*.wav "$out"/unpacked/music/*
seed data_files "$resources/hall_of_fame.dat"
seed key_events
# Archives of the real layout, small enough to mutate: a few images in their folders and a few
# maps, some sounds, and the music archive whole.
small=$out/unpacked/small
mkdir -p "$small/images/maps" "$small/sounds"
for png in "${pngs[@]:0:8}"; do
    mkdir -p "$small/images/$(dirname "${png#$images/}")"
    cp "$png" "$small/images/${png#$images/}"
done
cp "$images"/maps/0[0-4].map "$small/images/maps/"
for wav in $(ls "$out"/unpacked/effects/*.wav | head -3); do cp "$wav" "$small/sounds/"; done
"$vfspack" pack "$small/images" "$small/images.vfs" --compress "*.map" >/dev/null
"$vfspack" pack "$small/sounds" "$small/sounds.vfs" --compress "*.wav" >/dev/null
seed archive "$small/images.vfs" "$small/sounds.vfs" "$resources/music.vfs"

# The targets write their archives and data files often: in memory where the machine has it, in a
# folder of this run's own.
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
TMPDIR=$(mktemp -d "$scratch_parent/quoralith-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

status=0
summary=()
for target in "${targets[@]}"; do
    binary=$out/tests/fuzz/fuzz_$target
    regression=("$source_dir"/corpus/"$target"/*)
    corpus=$out/corpus/$target
    mkdir -p "$corpus"
    options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "-artifact_prefix=$out/artifacts/$target-")
    [ -f "$source_dir/$target.dict" ] && options+=("-dict=$source_dir/$target.dict")

    echo "== $target: ${#regression[@]} regression inputs, then $seconds s of fuzzing"
    if ! "$binary" "${options[@]}" "${regression[@]}" >"$out/logs/$target-regression.log" 2>&1; then
        echo "   regression corpus FAILED: see $out/logs/$target-regression.log" >&2
        summary+=("$target: regression corpus failed")
        status=1
        continue
    fi
    log=$out/logs/$target.log
    result=clean
    if ! "$binary" "${options[@]}" -max_total_time="$seconds" "$corpus" "$seeds/$target" "$source_dir/corpus/$target" \
            >"$log" 2>&1; then
        result="FAILED: see $log and $out/artifacts/"
        status=1
    fi
    cases=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
    summary+=("$target: ${cases:-?} cases in $seconds s, ${added:-?} new inputs kept, peak ${rss:-?} MB, $result")
done

echo "== fuzzing summary"
printf '   %s\n' "${summary[@]}"
exit $status
