#!/usr/bin/env bash
# The real program with its image archive missing, empty, cut short, not an archive at all, or
# without the menu's pictures or a level's map: on a virtual X server it must say why on standard error and in a
# box naming the archive, and end with status 1 once the box is closed; on a screenless driver
# asked for by name it must say so on standard error and end at once.
#   DamagedImagesOnXvfb.sh <program> <resources folder> <vfspack>
# Exits 77 (skipped) when Xvfb, xdotool or xwininfo are missing.
set -euo pipefail

program=$1
resources=$2
vfspack=$3

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=XvfbSession.sh
. "$here/XvfbSession.sh"
require_tools Xvfb xdotool xwininfo

# Leaves the program's image archive as the case says.
damage() {
    archive=$work/game/Resources/demo640x480.vfs
    case $1 in
    missing) rm "$archive" ;;
    empty) : >"$archive" ;;
    cut) head -c 3000000 "$resources/demo640x480.vfs" >"$archive" ;;
    "no archive") echo "not an archive, only some words" >"$archive" ;;
    "no menu pictures")
        rm -rf "$work/unpacked"
        "$vfspack" extract "$resources/demo640x480.vfs" "$work/unpacked" >/dev/null
        rm -r "$work/unpacked/menu"
        "$vfspack" pack "$work/unpacked" "$archive" >/dev/null
        ;;
    "no level map")
        rm -rf "$work/unpacked"
        "$vfspack" extract "$resources/demo640x480.vfs" "$work/unpacked" >/dev/null
        rm "$work/unpacked/maps/37.map"
        "$vfspack" pack "$work/unpacked" "$archive" --compress "*.map" >/dev/null
        ;;
    esac
}

expected_text() {
    archive=$work/game/Resources/demo640x480.vfs
    if [ "$1" = "no menu pictures" ]; then
        echo "The menu's pictures could not be loaded from \"$archive\"."
    else
        echo "The image archive \"$archive\" is missing or damaged."
    fi
}

# Waits up to 10 s for the program to print the text.
wait_for_text() {
    for _ in $(seq 100); do
        grep -qF "$1" "$work/game.log" && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "$2: the program did not say \"$1\" but: $(cat "$work/game.log")"
}

# Waits up to 10 s for the box and gives its window. The box's title is UTF-8 only, which
# xdotool's name search does not read.
wait_for_box() {
    for _ in $(seq 100); do
        box=$(xwininfo -root -tree | awk '$2 == "\"Error\":" { print $1; exit }')
        [ -n "$box" ] && echo "$box" && return 0
        sleep 0.1
    done
    return 1
}

expect_box() {
    what=$1
    make_game_folder
    damage "$what"
    launch_game SDL_VIDEODRIVER=x11
    wait_for_text "$(expected_text "$what")" "$what"
    box=$(wait_for_box) || fail "$what: no box titled Error"
    # The box goes when its default button is pressed.
    xdotool windowfocus --sync "$box" key Return
    wait_for_end
    [ "$game_status" = 1 ] || fail "$what: the program ended with $game_status: $(cat "$work/game.log")"
    echo "ok: $what: a box, then status 1, saying: $(cat "$work/game.log")"
}

start_screen 640 480
for what in missing empty cut "no archive" "no menu pictures" "no level map"; do
    expect_box "$what"
done
stop_screen

make_game_folder
damage missing
launch_game -u DISPLAY SDL_VIDEODRIVER=dummy
wait_for_end
[ "$game_status" = 1 ] || fail "the dummy driver: the program ended with $game_status"
grep -qF "$(expected_text missing)" "$work/game.log" || fail "the dummy driver: the program said: $(cat "$work/game.log")"
echo "ok: the dummy driver: status 1, saying: $(cat "$work/game.log")"
echo "passed"
