#!/usr/bin/env bash
# Starts the program in the environment the caller sets and expects either its
# window or a clean refusal: status 1 (not an abort, a crash or a hang) with
# the German line that says why on stderr.
# Usage: start_up.sh window PROGRAM [ARGUMENT...]
#        start_up.sh resized PROGRAM [ARGUMENT...]
#        start_up.sh line PATTERN PROGRAM [ARGUMENT...]
# "resized": once the window is shown, another client resizes it to
# 30000 x 30000 (as on an X server without a window manager, nothing stops
# it); within 5 s the window must be no larger than the screen again, and the
# program still running.
# PATTERN is an extended regular expression the line must match. PROGRAM may
# be "--without-platform-plugins PROGRAM": a copy of it whose qt.conf points
# at an empty plugin folder, as where Qt's platform plugins are not installed;
# or, with window or resized, "--stderr-to-gone-reader PROGRAM": its stderr
# a pipe whose reader has ended, where every write fails.
set -uo pipefail
ulimit -c 0
expect=$1
shift
pattern=""
if [ "$expect" = line ]; then
    pattern=$1
    shift
fi
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
if [ "$1" = --without-platform-plugins ]; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy" "$errors"' EXIT
    mkdir "$copy/plugins"
    cp "$2" "$copy/"
    printf '[Paths]\nPlugins=%s/plugins\n' "$copy" >"$copy/qt.conf"
    set -- "$copy/$(basename "$2")" "${@:3}"
fi
exec {program_stderr}>"$errors"
if [ "$1" = --stderr-to-gone-reader ]; then
    exec {program_stderr}> >(:)
    wait $!
    shift
fi

# Ends the program once its window is no larger than the screen, within
# 5 s of its resize to 30000 x 30000.
check_resize() {
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    xdotool windowsize "$1" 30000 30000
    WIDTH=30000 HEIGHT=30000
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$1")"
        if [ "$WIDTH" -le "$screen_width" ] && [ "$HEIGHT" -le "$screen_height" ]; then
            break
        fi
        sleep 0.1
    done
    kill "$program"
    wait "$program"
    status=$?
    # 143: still running, ended by the kill.
    if [ "$status" -ne 143 ]; then
        echo "FAIL: ended with status $status after its resize" >&2
        exit 1
    fi
    if [ "$WIDTH" -gt "$screen_width" ] || [ "$HEIGHT" -gt "$screen_height" ]; then
        echo "FAIL: ${WIDTH}x$HEIGHT 5 s after the resize, on a ${screen_width}x$screen_height screen" >&2
        exit 1
    fi
    echo "resized to 30000x30000, back to ${WIDTH}x$HEIGHT"
    exit 0
}

if [ "$expect" = window ] || [ "$expect" = resized ]; then
    "$@" 2>&"$program_stderr" &
    program=$!
    for _ in $(seq 600); do
        if window=$(xdotool search --onlyvisible --name '^Kadenzor$' 2>/dev/null); then
            if [ "$expect" = resized ]; then
                check_resize "$window"
            fi
            kill "$program"
            wait "$program"
            echo "the window was shown"
            exit 0
        fi
        if ! kill -0 "$program" 2>/dev/null; then
            wait "$program"
            echo "FAIL: ended with status $? before its window was shown; stderr:" >&2
            cat "$errors" >&2
            exit 1
        fi
        sleep 0.1
    done
    kill -KILL "$program"
    echo "FAIL: no window within a minute" >&2
    exit 1
fi

stderr=$(timeout 60 "$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
    echo "FAIL: status $status, expected 1; stderr:" >&2
    echo "$stderr" >&2
    exit 1
fi
if ! grep -qE "^kadenzor: $pattern" <<<"$stderr"; then
    echo "FAIL: no German line matching \"kadenzor: $pattern\" on stderr:" >&2
    echo "$stderr" >&2
    exit 1
fi
echo "ended with status 1 and the German line"
