#!/usr/bin/env bash
# Writes the curtain wizard's template parts and default windows (data/drapewiz) again with the
# engine of this build, for instance after the model file format changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target make_drapewiz_templates
rm -rf data/drapewiz
"$BUILD_DIR/bin/make_drapewiz_templates" data/drapewiz
echo "written: data/drapewiz"
