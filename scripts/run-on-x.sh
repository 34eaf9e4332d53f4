#!/usr/bin/env bash
# Runs a program on an X server: the one in DISPLAY, else a private Xvfb for the run. The
# private server picks its own free display number (-displayfd), so runs started side by side
# never race for one.
set -euo pipefail
export QT_QPA_PLATFORM=xcb
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
fifo=$(mktemp -u "${TMPDIR:-/tmp}/run-on-x.XXXXXX")
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${TL_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 30 number <"$fifo" || { echo "run-on-x: the X server did not start" >&2; exit 1; }
export DISPLAY=":$number"
"$@"
