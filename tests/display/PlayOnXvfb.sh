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

for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d /tmp/quoralith-xvfb-XXXXXX)
screen_pid=
game_pid=
# The program goes before its screen, or it would find its display gone.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
}
cleanup() {
    [ -z "$game_pid" ] || stop "$game_pid"
    [ -z "$screen_pid" ] || stop "$screen_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/quoralith-xvfb-failed.png" &&
        echo "last screen: ${TMPDIR:-/tmp}/quoralith-xvfb-failed.png" >&2
    exit 1
}

# A virtual screen of the given size.
start_screen() {
    width=$1 height=$2
    : >"$work/display"
    Xvfb -displayfd 5 -screen 0 "${width}x${height}x24" -nolisten tcp 5>"$work/display" 2>/dev/null &
    screen_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$work/display")
}

stop_screen() {
    stop "$screen_pid"
    wait "$screen_pid" 2>/dev/null || true
    screen_pid=
}

# The program in a folder of its own, whose Resources hold the archives and the files it writes.
start_game() {
    rm -rf "$work/game"
    mkdir -p "$work/game/Resources"
    cp "$program" "$work/game/quoralith"
    cp "$resources"/*.vfs "$resources"/hall_of_fame.dat "$work/game/Resources/"
    # A runtime folder of its own: a game that someone plays meanwhile is another session's.
    mkdir -p -m 700 "$work/runtime"
    (cd "$work/game" && XDG_RUNTIME_DIR="$work/runtime" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS=detect_leaks=0 exec ./quoralith >"$work/game.log" 2>&1) &
    game_pid=$!
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null ||
            fail "the program ended at once: $(cat "$work/game.log")"
        xdotool search --name '^Quoralith$' >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window named Quoralith"
}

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
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the program did not end after Exit"
    wait "$game_pid" || fail "the program ended with $? ($(cat "$work/game.log"))"
    game_pid=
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
