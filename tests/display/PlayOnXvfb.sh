#!/usr/bin/env bash
# The real program with the SDL backend on a virtual X server, played with synthetic pointer and
# key events: the logos, a key, the menu, New Game, a name, the instructions, the first level, a key
# back to the menu, Exit. Each screen is checked against the one the headless tests render, the
# picture must fill the screen scaled with its aspect kept, and the pointer must land where it
# clicks, at 640x480 and at 1920x1080. Afterwards players.dat and config.dat hold the new player.
#   PlayOnXvfb.sh <program> <resources folder> <golden folder>
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick are missing.
set -euo pipefail

program=$1
resources=$2
golden=$3

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=XvfbSession.sh
. "$here/XvfbSession.sh"
require_tools Xvfb xdotool import convert compare

# A game point (640x480) on the screen: the picture is scaled by the smaller ratio and centred.
screen_point() {
    awk -v gx="$1" -v gy="$2" -v w="$width" -v h="$height" 'BEGIN {
        s = w / 640 < h / 480 ? w / 640 : h / 480
        printf "%d %d", (w - 640 * s) / 2 + (gx + 0.5) * s, (h - 480 * s) / 2 + (gy + 0.5) * s }'
}

click() {
    # shellcheck disable=SC2046
    xdotool mousemove $(screen_point "$1" "$2") click 1
    sleep 0.15
}

key() {
    xdotool key "$1"
    sleep 0.15
}

# The screen as the game drew it, back at 640x480.
shoot() {
    import -window root "$work/screen.png"
    awk -v w="$width" -v h="$height" 'BEGIN {
        s = w / 640 < h / 480 ? w / 640 : h / 480
        printf "%dx%d+%d+%d", 640 * s, 480 * s, (w - 640 * s) / 2, (h - 480 * s) / 2 }' >"$work/picture"
    convert "$work/screen.png" -crop "$(cat "$work/picture")" +repage -resize '640x480!' "$work/shot.png"
}

# How far a region of the shot lies from the same region of a picture, 0 (same) to 1.
distance() {
    convert "$work/shot.png" -crop "$2" +repage "$work/a.png"
    convert "$1" -crop "$2" +repage "$work/b.png"
    # compare exits 1 when the pictures differ at all.
    { compare -metric RMSE "$work/a.png" "$work/b.png" null: 2>&1 || true; } | sed 's/.*(\(.*\)).*/\1/'
}

# Waits up to 10 s for the region of the screen to show what the picture shows there.
expect_screen() {
    what=$1 picture=$2 region=$3
    for _ in $(seq 40); do
        shoot
        d=$(distance "$picture" "$region")
        if awk -v d="$d" 'BEGIN { exit !(d < 0.06) }'; then
            echo "ok: $what (distance $d)"
            return 0
        fi
        sleep 0.25
    done
    fail "$what: the screen is $d away from $(basename "$picture")"
}

# The mean brightness of a region of the shot, 0 to 1.
brightness() {
    convert "$work/shot.png" -crop "$1" +repage -colorspace Gray -format '%[fx:mean]' info:
}

expect_bright() {
    what=$1 region=$2
    for _ in $(seq 40); do
        shoot
        b=$(brightness "$region")
        if awk -v b="$b" 'BEGIN { exit !(b > 0.15) }'; then
            echo "ok: $what (brightness $b)"
            return 0
        fi
        sleep 0.25
    done
    fail "$what: the screen stays dark ($b)"
}

# Outside the picture the screen is black.
expect_black_bars() {
    [ "$width" -gt $((height * 4 / 3)) ] || return 0
    bar=$(( (width - height * 4 / 3) / 2 ))
    for x in 0 $((width - bar)); do
        m=$(convert "$work/screen.png" -crop "${bar}x${height}+${x}+0" +repage -format '%[fx:maxima]' info:)
        [ "$m" = 0 ] || fail "the bar at x=$x is not black ($m)"
    done
    echo "ok: black bars beside the picture"
}

expect_exit() {
    wait_for_end
    [ "$game_status" = 0 ] || fail "the program ended with $game_status ($(cat "$work/game.log"))"
    echo "ok: the program ended"
}

buttons="200x260+200+175"     # the buttons of the main page
free_game="170x50+235+262"    # the free-game button of the game-mode page
matrix="456x106+92+322"       # the letter matrix
instructions="600x380+20+40"  # the instructions, below their tick box

play_whole_game() {
    start_game
    expect_bright "the first logo" "420x80+110+200"
    key space
    expect_screen "the menu after a key" "$golden/menu_main.png" "$buttons"
    expect_black_bars
    click 320 202
    click 320 202
    expect_screen "the game-mode page" "$golden/menu_game_mode.png" "$free_game"
    click 320 238
    click 320 238
    expect_screen "the name entry" "$golden/menu_name_entry.png" "$matrix"
    click 112 342  # A
    click 208 342  # D
    click 112 342  # A
    click 164 408  # Enter
    expect_screen "the instructions before the game" "$golden/instructions_new_game_ticked.png" "$instructions"
    click 320 300
    expect_board
    key Escape
    expect_screen "the menu after a key in play" "$golden/menu_main.png" "$buttons"
    click 320 413
    click 320 413
    expect_exit
    grep -q '^ADA ' "$work/game/Resources/players.dat" || fail "players.dat holds no ADA"
    grep -q 'actual_name=.ADA' "$work/game/Resources/config.dat" || fail "config.dat names no ADA"
    echo "ok: players.dat and config.dat written"
}

# The first level: the board replaces the instructions.
expect_board() {
    for _ in $(seq 40); do
        shoot
        d=$(distance "$golden/instructions_new_game_ticked.png" "$instructions")
        if awk -v d="$d" 'BEGIN { exit !(d > 0.1) }'; then
            echo "ok: the first level (distance $d from the instructions)"
            return 0
        fi
        sleep 0.25
    done
    fail "the first level: the instructions stay"
}

for size in 640x480 1920x1080; do
    echo "screen $size"
    start_screen "${size%x*}" "${size#*x}"
    play_whole_game
    stop_screen
done
echo "passed"
