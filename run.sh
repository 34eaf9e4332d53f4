#!/usr/bin/env bash
# Installs what is missing, builds the whole suite, writes the values its installer writes and
# starts Tessaline from the build tree.
# Arguments are passed to the program; without a switch ("/dev", "/coop", ...) "/direct" comes
# first, so the 3D window opens at once. A file named is handed to the window once it serves
# (build/bin/tldde, as a desktop launcher hands it), or to the copy already running.
# "--sample" names the sample model of the program folder.
set -euo pipefail
caller_dir=$(pwd)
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
files=()
args=()
for arg in "$@"; do
  case "$arg" in
    /*/* | *" "*) ;;
    /?*) has_switch=1; args+=("$arg"); continue ;;
  esac
  case "$arg" in
    /*) ;;
    *) arg="$caller_dir/$arg" ;;
  esac
  files+=("$arg")
  args+=("$arg")
done
if [ "$has_switch" -eq 0 ]; then
  args=(/direct "${args[@]}")
fi
if [ "${#files[@]}" -eq 0 ]; then
  exec "$BUILD_DIR/bin/tessaline" "${args[@]}"
fi
# The program checks the file named on its command line; the window opens what it is handed.
"$BUILD_DIR/bin/tessaline" "${args[@]}" &
program=$!
trap 'kill -TERM "$program" 2>/dev/null' TERM INT HUP
for file in "${files[@]}"; do
  # 3: no window serves yet (the program is still starting, or waits for the menu program).
  # Each try waits up to 2 s for the window to start serving and pokes as soon as it does.
  for _ in $(seq 1 60); do
    rc=0
    "$BUILD_DIR/bin/tldde" --wait "$file" 2>/dev/null || rc=$?
    [ "$rc" -eq 3 ] || break
    kill -0 "$program" 2>/dev/null || [ -n "$(pgrep -u "$(id -u)" -x tessaline || true)" ] || break
  done
  [ "$rc" -eq 0 ] || echo "run.sh: $file was not handed to Tessaline (tldde: $rc)" >&2
done
wait "$program"
