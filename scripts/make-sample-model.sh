#!/usr/bin/env bash
# Writes the sample model of the program folder again (data/samples/sample_room.k3d) with the
# engine of this build, for instance after the model file format changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target make_sample_room
mkdir -p data/samples
"$BUILD_DIR/bin/make_sample_room" data/samples/sample_room.k3d
echo "written: data/samples/sample_room.k3d"
