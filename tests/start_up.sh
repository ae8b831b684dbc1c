#!/usr/bin/env bash
# Starts the program in the environment the caller sets and expects either its
# window or a clean refusal: status 1 (not an abort, a crash or a hang) with
# the German line that says why on stderr.
# Usage: start_up.sh [SERVER...] window PROGRAM [ARGUMENT...]
#        start_up.sh [SERVER...] resized PROGRAM [ARGUMENT...]
#        start_up.sh [SERVER...] closed SECONDS PATTERN CLOSE-WINDOW PROGRAM [ARGUMENT...]
#        start_up.sh [SERVER...] line PATTERN PROGRAM [ARGUMENT...]
#        start_up.sh display_gone PATTERN PROGRAM [ARGUMENT...]
# "resized": once the window is shown, another client resizes it to
# 30000 x 30000 (as on an X server without a window manager, nothing stops
# it); within 5 s the window must be no larger than the screen again, and the
# program still running.
# "closed": the window must show within SECONDS of the start, and PATTERN
# (unless it is "-") match a line on stderr; then CLOSE-WINDOW closes it as a
# window manager does, and the program must end with status 0.
# "display_gone": on an X server of its own, which ends once the window is
# shown: the program must end with status 1 and the line.
# PATTERN is an extended regular expression the line must match. PROGRAM may
# be "--without-platform-plugins PROGRAM": a copy of it whose qt.conf points
# at an empty plugin folder, as where Qt's platform plugins are not installed;
# or, with window or resized, "--stderr-to-gone-reader PROGRAM": its stderr
# a pipe whose reader has ended, where every write fails.
# Each SERVER sets up a server the program finds through its environment,
# for the run:
#   --silent VARIABLE VALUE: a Unix socket that takes connections and never
#     answers (tests/silent_server.py); VARIABLE is set to VALUE, its "%s"
#     the socket's path;
#   --closed-port VARIABLE VALUE: VARIABLE is set to VALUE, its "%s" a TCP
#     port on the loopback address that nothing listens on;
#   --silent-x11: DISPLAY names an X server that is silent likewise;
#   --silent-ibus: the input method IBus asked for (QT_IM_MODULE=ibus), its
#     daemon's address file, for the display, naming a silent socket.
set -uo pipefail
ulimit -c 0
here=$(dirname "$0")
scratch=$(mktemp -d)
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT

# A silent server on a socket in the scratch folder, or with --x11 as an X
# display; silent_path is then where it listens.
silent_socket() {
    coproc silent { exec python3 "$here/silent_server.py" "${1:-$scratch/silent-${#servers[@]}}"; }
    servers+=("$silent_PID")
    read -r ready silent_path <&"${silent[0]}"
    [ "$ready" = ready ] || { echo "FAIL: the silent server did not start" >&2; exit 1; }
}

while [[ $1 == --* ]]; do
    case $1 in
        --silent)
            silent_socket
            # shellcheck disable=SC2059 # the value is the format
            export "$2=$(printf "$3" "$silent_path")"
            shift 3
            ;;
        --silent-x11)
            silent_socket --x11
            export DISPLAY=$silent_path
            shift
            ;;
        --closed-port)
            # A port just free: bound, read and let go again.
            port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
            # shellcheck disable=SC2059
            export "$2=$(printf "$3" "$port")"
            shift 3
            ;;
        --silent-ibus)
            silent_socket
            # Qt's IBus module needs the daemon on the PATH, its address file
            # where ibus-daemon writes it for this display, and the daemon's
            # process running: the silent server stands for it.
            mkdir -p "$scratch/bin" "$scratch/config/ibus/bus"
            printf '#!/bin/sh\n' >"$scratch/bin/ibus-daemon"
            chmod +x "$scratch/bin/ibus-daemon"
            number=${DISPLAY#*:}
            machine=$(cat /var/lib/dbus/machine-id 2>/dev/null || cat /etc/machine-id)
            printf 'IBUS_ADDRESS=unix:path=%s\nIBUS_DAEMON_PID=%s\n' "$silent_path" \
                "${servers[-1]}" >"$scratch/config/ibus/bus/$machine-unix-${number%%.*}"
            export QT_IM_MODULE=ibus XDG_CONFIG_HOME=$scratch/config PATH=$scratch/bin:$PATH
            shift
            ;;
        *)
            echo "FAIL: unknown option $1" >&2
            exit 2
            ;;
    esac
done

expect=$1
shift
pattern=""
limit=60
if [ "$expect" = closed ]; then
    limit=$1
    pattern=$2
    close_window=$3
    shift 3
elif [ "$expect" = line ] || [ "$expect" = display_gone ]; then
    pattern=$1
    shift
fi
errors=$scratch/stderr
if [ "$1" = --without-platform-plugins ]; then
    copy=$scratch/copy
    mkdir -p "$copy/plugins"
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

# Closes the window as a window manager does, within `limit` s of the start;
# the program must say what it went without and end with status 0.
check_close() {
    local took=$(($(date +%s%N) / 1000000 - started))
    if [ "$took" -gt $((limit * 1000)) ]; then
        kill "$program"
        echo "FAIL: the window was shown after $took ms, not within $limit s" >&2
        exit 1
    fi
    if ! "$close_window" "$1"; then
        kill "$program"
        echo "FAIL: could not ask the window to close" >&2
        exit 1
    fi
    wait "$program"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: ended with status $status after its window was closed; stderr:" >&2
        cat "$errors" >&2
        exit 1
    fi
    if [ "$pattern" != - ] && ! grep -qE "^kadenzor: $pattern" "$errors"; then
        echo "FAIL: no German line matching \"kadenzor: $pattern\" on stderr:" >&2
        cat "$errors" >&2
        exit 1
    fi
    echo "the window was shown after $took ms and closed cleanly"
    exit 0
}

# On an X server of its own, ended once the window is shown: the program
# must end with status 1 and its line.
check_display_gone() {
    mkfifo "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    local server=$!
    servers+=("$server")
    read -r display <"$scratch/display"
    export DISPLAY=:$display
    "$@" 2>"$errors" &
    program=$!
    for _ in $(seq 600); do
        if xdotool search --onlyvisible --name '^Kadenzor$' >/dev/null 2>&1; then
            kill "$server"
            for _ in $(seq 300); do
                kill -0 "$program" 2>/dev/null || break
                sleep 0.1
            done
            if kill -0 "$program" 2>/dev/null; then
                kill -KILL "$program"
                echo "FAIL: still running 30 s after the X server ended" >&2
                exit 1
            fi
            wait "$program"
            status=$?
            if [ "$status" -ne 1 ] || ! grep -qE "^kadenzor: $pattern" "$errors"; then
                echo "FAIL: status $status once the X server ended, expected 1 and a German" \
                    "line matching \"kadenzor: $pattern\"; stderr:" >&2
                cat "$errors" >&2
                exit 1
            fi
            echo "ended with status 1 and the German line once the X server ended"
            exit 0
        fi
        sleep 0.1
    done
    kill -KILL "$program"
    echo "FAIL: no window within a minute" >&2
    exit 1
}

if [ "$expect" = display_gone ]; then
    check_display_gone "$@"
fi

if [ "$expect" = window ] || [ "$expect" = resized ] || [ "$expect" = closed ]; then
    started=$(($(date +%s%N) / 1000000))
    "$@" 2>&"$program_stderr" &
    program=$!
    for _ in $(seq 600); do
        if window=$(xdotool search --onlyvisible --name '^Kadenzor$' 2>/dev/null); then
            if [ "$expect" = resized ]; then
                check_resize "$window"
            elif [ "$expect" = closed ]; then
                check_close "$window"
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
