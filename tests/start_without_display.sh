#!/usr/bin/env bash
# Starts the program where it can open no display (the caller sets the
# environment) and expects a clean end: status 1, not an abort (134), and the
# German line that says so on stderr.
# Usage: start_without_display.sh PROGRAM [ARGUMENT...]
set -uo pipefail
ulimit -c 0
stderr=$(timeout 60 "$@" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
    echo "FAIL: status $status, expected 1; stderr:" >&2
    echo "$stderr" >&2
    exit 1
fi
if ! grep -q '^kadenzor: Es konnte keine grafische Anzeige geöffnet werden (.*DISPLAY' <<<"$stderr"; then
    echo "FAIL: no German line on stderr:" >&2
    echo "$stderr" >&2
    exit 1
fi
echo "ended with status 1 and the German line"
