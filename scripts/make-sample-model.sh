#!/usr/bin/env bash
# Writes the sample models (data/samples/sample_room.k3d and sample_house.k3d) and the pane caption pictures
# (data/bitmap/toolbar) of the program folder again, the model with the
# engine of this build, for instance after the model file format changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target make_sample_room
mkdir -p data/samples
"$BUILD_DIR/bin/make_sample_room" data/samples/sample_room.k3d
echo "written: data/samples/sample_room.k3d"
"$BUILD_DIR/bin/make_sample_room" --house data/samples/sample_house.k3d
echo "written: data/samples/sample_house.k3d"
cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target make_caption_pictures
"$BUILD_DIR/bin/make_caption_pictures" data/bitmap/toolbar
echo "written: the caption pictures in data/bitmap/toolbar"
