#!/usr/bin/env bash
# Builds Tessaline, starts its main window on the sample model with the four panes under Xvfb,
# checks that every pane shows the model and keeps a screenshot of the screen.
#   scripts/screenshot.sh [output.png]     (default: build/screenshots/main-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target tessaline_screenshot_test
out=$(realpath -m "${1:-$BUILD_DIR/screenshots/main-window.png}")
TL_SCREENSHOT="$out" bash scripts/run-on-x.sh "$BUILD_DIR/tests/tessaline_screenshot_test"
echo "screenshot: $out"
