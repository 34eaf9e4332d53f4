#!/usr/bin/env bash
# Runs a program on an X server: the one in DISPLAY, else a private Xvfb for the run.
set -euo pipefail
export QT_QPA_PLATFORM=xcb
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 ${TL_SCREEN:-1280x1024x24}" "$@"
