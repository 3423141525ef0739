# What the display tests share: the program in a folder of its own, a virtual X screen, and the end
# of both. Sourced by a test after it has set program and resources; every test gets a work folder
# of its own ($work), removed when it ends.

# Exits 77 (skipped) when a tool is missing.
require_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
    done
}

work=$(mktemp -d /tmp/quoralith-xvfb-XXXXXX)
# The program's folder; a test may set another inside $work before make_game_folder.
game=$work/game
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
make_game_folder() {
    rm -rf "$game"
    mkdir -p "$game/Resources"
    cp "$program" "$game/quoralith"
    cp "$resources"/*.vfs "$resources"/hall_of_fame.dat "$game/Resources/"
    # A runtime folder of its own: a game that someone plays meanwhile is another session's.
    mkdir -p -m 700 "$work/runtime"
}

# Starts the program in its folder, in the background, with its output in $work/game.log; the
# arguments go to env before the program (-u NAME, NAME=value).
launch_game() {
    (cd "$game" && export XDG_RUNTIME_DIR="$work/runtime" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 &&
        exec env "$@" ./quoralith >"$work/game.log" 2>&1) &
    game_pid=$!
}

# Waits up to 10 s for a window of the given name.
wait_for_window() {
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null ||
            fail "the program ended at once: $(cat "$work/game.log")"
        xdotool search --name "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "no window named $1"
}

# The program on the virtual screen, once its window shows.
start_game() {
    make_game_folder
    launch_game SDL_VIDEODRIVER=x11
    wait_for_window '^Quoralith$'
}

# Waits up to 10 s for the program to end; its exit status goes to $game_status.
wait_for_end() {
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the program did not end: $(cat "$work/game.log")"
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=
}
