#!/usr/bin/env bash
# Installs what is missing, builds the whole suite, writes the values its installer writes and
# starts Tessaline from the build tree.
# Arguments are passed to the program; without a switch ("/dev", "/coop", ...) "/direct" comes
# first, so the 3D window opens at once, on the file named if any. "--sample" names the sample
# model of the program folder.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
# Every program of the suite: the main program and its companions, converters and launchers.
cmake --build "$BUILD_DIR" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are not set); Tessaline needs a desktop session." >&2
  echo "run.sh: to try it without one: xvfb-run -a ./run.sh" >&2
  exit 1
fi
# What the suite's installer writes: folders, plug-ins, wizards, the rendering client and the
# file types, so that a build-tree run finds every companion as an installed suite does.
bash scripts/suite-values.sh "$BUILD_DIR"
if [ "${1:-}" = "--sample" ]; then
  shift
  set -- /direct "$(pwd)/data/samples/sample_room.k3d" "$@"
fi
# A switch is a whole argument that begins with "/" and holds no other "/" nor a blank, as the
# program reads it; an absolute path is a file. Without a switch the 3D window opens at once.
has_switch=0
for arg in "$@"; do
  case "$arg" in
    /*/* | *" "*) ;;
    /?*) has_switch=1 ;;
  esac
done
if [ "$has_switch" -eq 0 ]; then
  set -- /direct "$@"
fi
exec "$BUILD_DIR/bin/tessaline" "$@"
