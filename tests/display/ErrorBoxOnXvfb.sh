#!/usr/bin/env bash
# The real program's start-up error box on a 640x480 virtual X screen, its image archive missing
# from a folder whose path is wider than the screen: the box lies on the screen whole, its text
# broken into lines that fit; and while it waits, SIGTERM or SIGINT ends the program with the
# status that its OK button gives, and takes the box away.
#   ErrorBoxOnXvfb.sh <program> <resources folder>
# A screenshot of the box is left in ${TMPDIR:-/tmp}/quoralith-errorbox.png to look at.
# Exits 77 (skipped) when Xvfb, xdotool, xwininfo or ImageMagick's import are missing.
set -euo pipefail

program=$1
resources=$2

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=XvfbSession.sh
. "$here/XvfbSession.sh"
require_tools Xvfb xdotool xwininfo import

game=$work/a-folder-of-games-whose-name-is-rather-long/and-a-second-folder-inside-it-just-as-long/quoralith
screen_width=640
screen_height=480

# Waits up to 10 s for the box and gives its line of `xwininfo -root -tree`: its window, title,
# size and place. The box's title is UTF-8 only, which xdotool's name search does not read.
wait_for_box() {
    for _ in $(seq 100); do
        line=$(xwininfo -root -tree | awk '$2 == "\"Error\":"')
        [ -n "$line" ] && echo "$line" && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

# The program, its archive gone, with its box up; $box is the box's window.
start_with_box() {
    make_game_folder
    rm "$game/Resources/demo640x480.vfs"
    launch_game "$@" SDL_VIDEODRIVER=x11
    box_line=$(wait_for_box) || fail "$*: no box titled Error: $(cat "$work/game.log")"
    box=$(awk '{ print $1 }' <<<"$box_line")
}

# The box's text is as wide as the box allows; the box lies on the screen when the text fits.
expect_box_on_the_screen() {
    geometry=$(awk '{ print $4 }' <<<"$box_line")
    IFS='x+' read -r width height x y <<<"$geometry"
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + width)) -gt $screen_width ] ||
        [ $((y + height)) -gt $screen_height ]; then
        import -window root "$work/shot.png"
        fail "the box ${width}x${height} at ($x, $y) does not lie on the ${screen_width}x${screen_height} screen"
    fi
    import -window root "${TMPDIR:-/tmp}/quoralith-errorbox.png"
    echo "ok: the box ${width}x${height} at ($x, $y) lies on the screen"
}

# The box is gone once the program has ended.
expect_no_box() {
    if xwininfo -root -tree | grep -qF "$box"; then
        fail "$1: the box is still up after the program ended"
    fi
}

start_screen $screen_width $screen_height

start_with_box
expect_box_on_the_screen
xdotool windowfocus --sync "$box" key Return
wait_for_end
ok_status=$game_status
[ "$ok_status" = 1 ] || fail "OK: the program ended with $ok_status: $(cat "$work/game.log")"
echo "ok: OK on the box: status $ok_status"

for signal in TERM INT; do
    # A program started in the background of a script has SIGINT ignored; a player's has not.
    start_with_box --default-signal=INT
    kill -s "$signal" "$game_pid"
    wait_for_end
    [ "$game_status" = "$ok_status" ] ||
        fail "SIG$signal: the program ended with $game_status, OK gives $ok_status: $(cat "$work/game.log")"
    expect_no_box "SIG$signal"
    echo "ok: SIG$signal with the box up: status $game_status, the box gone"
done

stop_screen
echo "passed"
