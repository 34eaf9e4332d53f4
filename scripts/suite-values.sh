#!/usr/bin/env bash
# Writes into the registry what an installer of the suite writes, for the suite in a build tree:
# the program folders, the installed version, the plug-in and wizard lists, the rendering client
# and the rendering service's folder with its connection settings program, the publishing-service
# host folder and the file types the shell opens. The values go into one REGEDIT4 file, BUILD_DIR/suite.reg,
# which tlregedit then imports, so a test can read both the file and the registry.
#
#   scripts/suite-values.sh [BUILD_DIR]        (default: build)
#
# TL_SUITE_VALUES_FILE names another file for the REGEDIT4 text, for a run whose registry lies in
# a sandbox of its own (TL_REGISTRY_DIR), so that runs side by side do not share the build's file.
#
# Values that say where the suite lies, or which program lies where, are written afresh each
# time, as an installer rewrites its own entries. The file types are left alone where the
# machine already names a program for them.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build}
case "$BUILD_DIR" in
  /*) ;;
  *) BUILD_DIR="$(pwd)/$BUILD_DIR" ;;
esac
BIN="$BUILD_DIR/bin"
REGEDIT="$BIN/tlregedit"
# TL_DATA_DIR names another data folder: the acceptance sandbox's copy, installed read-only.
DATA_DIR="${TL_DATA_DIR:-$BUILD_DIR/data/}"
# The rendering service's own folder, made by the build: it holds the service's copy of the
# connection settings program under the name the service's settings dialog starts.
SERVICE_DIR="$BUILD_DIR/bin/Rendering Service"
OUT="${TL_SUITE_VALUES_FILE:-$BUILD_DIR/suite.reg}"

PRODUCT='Software\Vardello\3D Tessalux'
# The suite's version is its build's project version.
VERSION=$(sed -n 's/^project(Tessaline VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$VERSION" ] || { echo "suite-values: no project version in CMakeLists.txt" >&2; exit 1; }
SERVICE='SOFTWARE\Vardello\Rendering Service'

mkdir -p "$DATA_DIR"

# A REGEDIT4 string: backslashes and quotes escaped.
str() {
  local v=${1//\\/\\\\}
  printf '"%s"' "${v//\"/\\\"}"
}
dword() {
  printf 'dword:%08x' "$1"
}
key() {
  printf '\n[%s]\n' "$1"
}
value() {
  printf '"%s"=%s\n' "$1" "$2"
}

# True when the registry holds no default value under KEY (the machine names no program).
no_default() {
  local seen
  seen=$(mktemp)
  "$REGEDIT" export "$seen" "$1" --utf8 >/dev/null 2>&1 || true
  local found=1
  grep -q '^@=' "$seen" && found=0
  rm -f "$seen"
  return $((1 - found))
}

# One plug-in entry of the "PLUGIN" list. The subkeys are listed in the order of their names,
# and the first two entries are the modelling toolbar's two plug-in buttons.
plugin() { # ROOTKEY SUBKEY ID NAME PROGRAM
  key "$1\\PLUGIN\\$2"
  value PluginID "$(dword "$3")"
  value PluginName "$(str "$4")"
  value ExePath "$(str "$5")"
  value IconPath "$(str "$5")"
}
wizard() { # ROOTKEY SUBKEY ID NAME PROGRAM
  key "$1\\WIZARD\\$2"
  value WizardID "$(dword "$3")"
  value WizardName "$(str "$4")"
  value ExePath "$(str "$5")"
  value IconPath "$(str "$5")"
}

# The lists go under both roots: an installed product (one with a version) counts its plug-ins
# and wizards on the machine, while the plug-in chooser and the engine read the user's list.
lists() { # ROOTKEY
  key "$1\\PLUGIN"
  value PluginNum "$(dword 2)"
  plugin "$1" "01 Polyplug" 11 "３Ｄ多角形プラグイン" "$BIN/polyplug"
  plugin "$1" "02 Glyphplug" 12 "３Ｄ文字プラグイン" "$BIN/glyphplug"
  key "$1\\WIZARD"
  value WizardNum "$(dword 1)"
  wizard "$1" "Drapewiz" 21 "カーテンウィザード" "$BIN/drapewiz"
}

{
  echo 'REGEDIT4'
  # The program folder: data files, the libraries of parts, textures and colours, and the
  # converters' folders ("COLEXPORT").
  key "HKEY_LOCAL_MACHINE\\$PRODUCT\\Directories"
  value ProgramDir "$(str "$DATA_DIR")"
  value InstallDir "$(str "$DATA_DIR")"
  value CommonDataDir "$(str "$DATA_DIR")"
  # The first library folder of each palette: the program folder's own colours, textures and
  # parts. The user's list starts from it, so the palette settings list the library the palette
  # shows, and a folder the user adds stands beside it.
  value ColorLibDir0 "$(str "${DATA_DIR}COLOR/")"
  value TextureLibDir0 "$(str "${DATA_DIR}TEXTURE/")"
  value PartsLibDir0 "$(str "${DATA_DIR}PARTS/")"
  # The installed version: the about box shows it, and with it the wizard and plug-in lists are
  # the machine's.
  key "HKEY_LOCAL_MACHINE\\$PRODUCT\\VersionInfo"
  value CurrentVersion "$(str "$VERSION")"
  # The publishing client finds its page templates under the host's installation folder.
  key "HKEY_LOCAL_MACHINE\\$PRODUCT\\Updater"
  value InstallPath "$(str "$DATA_DIR")"
  lists "HKEY_LOCAL_MACHINE\\$PRODUCT"
  lists "HKEY_CURRENT_USER\\$PRODUCT"
  # The rendering client, entered as the rendering service's installer enters it.
  key "HKEY_LOCAL_MACHINE\\$SERVICE\\Rendrix"
  value InstallPath "$(str "$BIN/rendrix")"
  value RenderName "$(str "レンダリングサービスPrismora")"
  value Sort "$(dword 1)"
  key "HKEY_LOCAL_MACHINE\\$SERVICE\\Rendrix\\Updater"
  value InstallPath "$(str "$SERVICE_DIR")"

  # Web pages open with the desktop's opener unless the machine already names a program.
  if no_default 'HKEY_CLASSES_ROOT\.html'; then
    key 'HKEY_CLASSES_ROOT\.htm'
    echo '@="htmlfile"'
    key 'HKEY_CLASSES_ROOT\.html'
    echo '@="htmlfile"'
    key 'HKEY_CLASSES_ROOT\htmlfile\shell\open\command'
    echo '@="xdg-open \"%1\""'
  fi
  # Spreadsheets open in the desktop's spreadsheet program, where there is one.
  if no_default 'HKEY_CLASSES_ROOT\.xls' &&
    { [ -n "$(xdg-mime query default application/vnd.openxmlformats-officedocument.spreadsheetml.sheet 2>/dev/null)" ] ||
      command -v localc >/dev/null || command -v gnumeric >/dev/null; }; then
    key 'HKEY_CLASSES_ROOT\.xls'
    echo '@="sheetfile"'
    key 'HKEY_CLASSES_ROOT\sheetfile\shell\open\command'
    echo '@="xdg-open \"%1\""'
  fi
} >"$OUT.tmp.$$"
mv "$OUT.tmp.$$" "$OUT"
"$REGEDIT" import "$OUT"
