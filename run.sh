#!/usr/bin/env bash
# Installs what is missing, builds the suite and starts Tessaline from the build tree.
# Arguments are passed to the program; without a switch ("/dev", "/coop", ...) "/direct" comes
# first, so the 3D window opens at once, on the file named if any. "--sample" names the sample
# model of the program folder.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target tessaline tlregedit colexport_folder rendrix

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are not set); Tessaline needs a desktop session." >&2
  echo "run.sh: to try it without one: xvfb-run -a ./run.sh" >&2
  exit 1
fi
# A build-tree run finds its folders through the machine-wide values an installer would write.
DATA_DIR="$(pwd)/$BUILD_DIR/data/"
mkdir -p "$DATA_DIR"
MACHINE_KEY='HKEY_LOCAL_MACHINE\Software\Vardello\3D Tessalux\Directories'
seen=$(mktemp)
"$BUILD_DIR/bin/tlregedit" export "$seen" "$MACHINE_KEY" --utf8 >/dev/null 2>&1 || true
if ! grep -qi '"ProgramDir"' "$seen"; then
  reg="$BUILD_DIR/tessaline-machine.reg"
  {
    echo 'REGEDIT4'
    echo
    echo "[$MACHINE_KEY]"
    echo "\"ProgramDir\"=\"${DATA_DIR//\\/\\\\}\""
    echo "\"InstallDir\"=\"${DATA_DIR//\\/\\\\}\""
    echo "\"CommonDataDir\"=\"${DATA_DIR//\\/\\\\}\""
  } >"$reg"
  "$BUILD_DIR/bin/tlregedit" import "$reg"
fi
rm -f "$seen"
# The rendering client of the build tree, entered as its installer enters it.
RENDER_KEY='HKEY_LOCAL_MACHINE\SOFTWARE\Vardello\Rendering Service\Rendrix'
seen=$(mktemp)
"$BUILD_DIR/bin/tlregedit" export "$seen" "$RENDER_KEY" --utf8 >/dev/null 2>&1 || true
if ! grep -qi '"InstallPath"' "$seen"; then
  reg="$BUILD_DIR/tessaline-rendrix.reg"
  client="$(pwd)/$BUILD_DIR/bin/rendrix"
  printf '%s\n' 'REGEDIT4' '' "[$RENDER_KEY]" "\"InstallPath\"=\"${client//\\/\\\\}\"" >"$reg"
  "$BUILD_DIR/bin/tlregedit" import "$reg"
fi
rm -f "$seen"
# The publishing client finds its page templates under the host's installation folder.
UPDATER_KEY='HKEY_LOCAL_MACHINE\Software\Vardello\3D Tessalux\Updater'
seen=$(mktemp)
"$BUILD_DIR/bin/tlregedit" export "$seen" "$UPDATER_KEY" --utf8 >/dev/null 2>&1 || true
if ! grep -qi '"InstallPath"' "$seen"; then
  reg="$BUILD_DIR/tessaline-updater.reg"
  printf '%s\n' 'REGEDIT4' '' "[$UPDATER_KEY]" "\"InstallPath\"=\"${DATA_DIR//\\/\\\\}\"" >"$reg"
  "$BUILD_DIR/bin/tlregedit" import "$reg"
fi
rm -f "$seen"
# Web pages open with the desktop's opener unless the machine already names a program for them.
seen=$(mktemp)
"$BUILD_DIR/bin/tlregedit" export "$seen" 'HKEY_CLASSES_ROOT\.html' --utf8 >/dev/null 2>&1 || true
if ! grep -q '^@=' "$seen"; then
  reg="$BUILD_DIR/tessaline-classes.reg"
  printf '%s\n' 'REGEDIT4' '' '[HKEY_CLASSES_ROOT\.htm]' '@="htmlfile"' '' \
    '[HKEY_CLASSES_ROOT\.html]' '@="htmlfile"' '' \
    '[HKEY_CLASSES_ROOT\htmlfile\shell\open\command]' '@="xdg-open \"%1\""' >"$reg"
  "$BUILD_DIR/bin/tlregedit" import "$reg"
fi
rm -f "$seen"
# Spreadsheets open in the desktop's spreadsheet program, where there is one, unless the
# machine already names a program for them.
seen=$(mktemp)
"$BUILD_DIR/bin/tlregedit" export "$seen" 'HKEY_CLASSES_ROOT\.xls' --utf8 >/dev/null 2>&1 || true
if ! grep -q '^@=' "$seen" &&
  { [ -n "$(xdg-mime query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet 2>/dev/null)" ] ||
    command -v localc >/dev/null || command -v gnumeric >/dev/null; }; then
  reg="$BUILD_DIR/tessaline-sheets.reg"
  printf '%s\n' 'REGEDIT4' '' '[HKEY_CLASSES_ROOT\.xls]' '@="sheetfile"' '' \
    '[HKEY_CLASSES_ROOT\sheetfile\shell\open\command]' '@="xdg-open \"%1\""' >"$reg"
  "$BUILD_DIR/bin/tlregedit" import "$reg"
fi
rm -f "$seen"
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
