#!/usr/bin/env bash
# The real program started where it can show nothing: without DISPLAY, with a DISPLAY that no
# server answers, with no video driver at all. It must not run unseen on a screenless fallback but
# end at once with status 1, saying why on standard error; a screenless driver asked for by name
# is a request, and the program runs on it.
#   StartWithoutDisplay.sh <program> <resources folder>
set -euo pipefail

program=$1
resources=$2

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=XvfbSession.sh
. "$here/XvfbSession.sh"

# A display number that no X server holds.
no_server=
for n in $(seq 90 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        no_server=:$n
        break
    fi
done
[ -n "$no_server" ] || fail "no free display number"

# The program must end with status 1 and print the text; the arguments go to env.
expect_refused() {
    what=$1 text=$2
    shift 2
    make_game_folder
    launch_game -u WAYLAND_DISPLAY "$@"
    wait_for_end
    log=$(cat "$work/game.log")
    [ "$game_status" = 1 ] || fail "$what: the program ended with $game_status, saying: $log"
    grep -qF "$text" <<<"$log" || fail "$what: the program did not say \"$text\" but: $log"
    echo "ok: $what: $log"
}

display_text="Could not open display.
Error code=0xc86600a0."
window_text="Could not create main window."
expect_refused "no DISPLAY" "$display_text" -u DISPLAY -u SDL_VIDEODRIVER
expect_refused "a DISPLAY without a server" "$display_text" -u SDL_VIDEODRIVER DISPLAY="$no_server"
expect_refused "the X driver asked for, without a server" "$window_text" SDL_VIDEODRIVER=x11 DISPLAY="$no_server"
expect_refused "no video driver" "$window_text" -u DISPLAY SDL_VIDEODRIVER=none

make_game_folder
launch_game -u DISPLAY SDL_VIDEODRIVER=dummy
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the dummy driver asked for: the program ended: $(cat "$work/game.log")"
stop "$game_pid"
game_pid=
echo "ok: the dummy driver asked for: the program runs"
echo "passed"
