#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# A compiler warning fails the build.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DTL_WERROR=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

# The fuzz targets, in a clang build of their own (build-fuzz), each for a fixed count from its
# seeds; a crash fails the run.
bash scripts/fuzz.sh --runs

cd "$BUILD_DIR"
# Tests labelled xvfb need a real window; the rest run offscreen (and OpenGL through EGL).
ctest -j "$JOBS" --output-on-failure --timeout 600 -LE xvfb
if ctest -N -L xvfb | grep -q "Total Tests: [1-9]"; then
  xvfb-run -a ctest -j "$JOBS" --output-on-failure --timeout 600 -L xvfb
fi
