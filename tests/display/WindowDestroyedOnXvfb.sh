#!/usr/bin/env bash
# The real program on a virtual X server whose window another client destroys (what
# `xdotool windowclose` does), during the logos and in the menu: the program must end by itself
# with status 0 or 1, never abort, say why on standard error and leave its data files as they were.
#   WindowDestroyedOnXvfb.sh <program> <resources folder>
# Exits 77 (skipped) when Xvfb or xdotool are missing.
set -euo pipefail

program=$1
resources=$2

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=XvfbSession.sh
. "$here/XvfbSession.sh"
require_tools Xvfb xdotool

data_files() { (cd "$work/game/Resources" && md5sum ./*.dat); }

destroy_window_during() {
    moment=$1
    start_game
    if [ "$moment" = menu ]; then
        sleep 0.5
        xdotool key space
    fi
    sleep 1
    data_files >"$work/before"
    for window in $(xdotool search --name '^Quoralith$'); do
        xdotool windowclose "$window" 2>/dev/null || true
    done
    wait_for_end
    log=$(cat "$work/game.log")
    case $game_status in
    0 | 1) ;;
    *) fail "$moment: the program ended with $game_status: $log" ;;
    esac
    [ -n "$log" ] || fail "$moment: the program said nothing"
    if grep -qi 'assert' <<<"$log"; then fail "$moment: $log"; fi
    data_files | cmp -s - "$work/before" || fail "$moment: the data files changed"
    echo "ok: $moment: ended with $game_status, saying: $log"
}

start_screen 640 480
destroy_window_during logos
destroy_window_during menu
stop_screen
echo "passed"
