#!/usr/bin/env bash
# Starts the program in the environment the caller sets and expects either its
# window or a clean refusal: status 1 (not an abort, a crash or a hang) with
# the German line that says why on stderr.
# Usage: start_up.sh window PROGRAM [ARGUMENT...]
#        start_up.sh line PATTERN PROGRAM [ARGUMENT...]
# PATTERN is an extended regular expression the line must match. PROGRAM may
# be "--without-platform-plugins PROGRAM": a copy of it whose qt.conf points
# at an empty plugin folder, as where Qt's platform plugins are not installed;
# or, with window, "--stderr-to-gone-reader PROGRAM": its stderr a pipe whose
# reader has ended, where every write fails.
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

if [ "$expect" = window ]; then
    "$@" 2>&"$program_stderr" &
    program=$!
    for _ in $(seq 600); do
        if xdotool search --onlyvisible --name '^Kadenzor$' >/dev/null 2>&1; then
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
