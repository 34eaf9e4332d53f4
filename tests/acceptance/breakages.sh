#!/usr/bin/env bash
# Shows that scenarios fail when what they claim is broken: for each row of the table below, a
# copy of the build's bin/ and data/ (hard links, the broken file written anew) gets one
# breakage, the scenario runs against that copy through the harness, and the row passes when the
# scenario FAILS. Prints the table: scenario, breakage, the scenario's failure message. Not run by
# ./test.sh: each row runs a whole scenario.
#
#     tests/acceptance/breakages.sh BUILD_DIR [SCENARIO...]
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:?usage: breakages.sh BUILD_DIR [SCENARIO...]}" && pwd)
shift
ONLY=("$@")
PY=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1

# A fresh copy of the build's programs and data, sharing the files it does not change.
copy_build() {
  local to=$1
  mkdir -p "$to"
  cp -al "$BUILD/bin" "$to/bin"
  cp -al "$BUILD/data" "$to/data"
  [ -f "$BUILD/CMakeCache.txt" ] && ln -s "$BUILD/CMakeCache.txt" "$to/CMakeCache.txt"
  return 0
}

# Writes FILE anew (never through a shared hard link) from what a command prints.
rewrite() {
  local file=$1
  shift
  local tmp
  tmp=$(mktemp)
  "$@" >"$tmp"
  rm -f "$file"
  mv "$tmp" "$file"
  chmod +x "$file" 2>/dev/null || true
}

# Replaces a UTF-8 text inside the programs' libraries and executables by another of the same
# length: the program shows the other text where the first stood.
swap_text() {
  local copy=$1 from=$2 to=$3
  for f in "$copy"/bin/*; do
    [ -f "$f" ] || continue
    if grep -qaF "$from" "$f"; then
      rewrite "$f" "$PY" -c '
import sys
data = open(sys.argv[1], "rb").read()
a, b = sys.argv[2].encode(), sys.argv[3].encode()
assert len(a) == len(b)
sys.stdout.buffer.write(data.replace(a, b))' "$f" "$from" "$to"
    fi
  done
}

# A picture of the program folder replaced by one plain field of its size.
blank_picture() {
  local copy=$1 name=$2
  local file="$copy/data/bitmap/$name"
  local size
  size=$(identify -format '%wx%h' "$file")
  rm -f "$file"
  convert -size "$size" xc:'#48546c' "BMP3:$file"
}

# An empty file in place of one the programs read.
empty_file() {
  local file="$1/$2"
  rm -f "$file"
  : >"$file"
}

# scenario | what is broken | how (a function and its arguments)
ROWS=(
  "flaky.drop_question_first_click|the dropped chair's part file emptied|empty_file data/PARTS/Zore/01リビング/01ソファ/1人掛けチェア.k3d"
  "panel_names.eyedroppers|the eyedropper's caption スポイト swapped for スポンジ|swap_text スポイト スポンジ"
  "panel_names.arrangement_effects|the effect 色鉛筆 named 色見本|swap_text 色鉛筆 色見本"
  "panel_names.parts_boxes|the option boxes' caption 人気順に表示 swapped for 人気順に非表|swap_text 人気順に表示 人気順に非表"
  "panel_names.texture_panel_drawn|the texture panel's picture blanked (no title)|blank_picture txpal.bmp"
  "start.first_start|the parts palette's list file emptied|empty_file data/navi.dat"
)

printf '%-40s | %-60s | %s\n' "scenario" "breakage" "failure"
status=0
for row in "${ROWS[@]}"; do
  IFS='|' read -r scenario what how <<<"$row"
  if [ ${#ONLY[@]} -gt 0 ] && ! printf '%s\n' "${ONLY[@]}" | grep -qx "$scenario"; then
    continue
  fi
  work=$(mktemp -d /tmp/breakage-XXXXXX)
  copy="$work/build"
  copy_build "$copy"
  read -r -a cmd <<<"$how"
  fn=${cmd[0]}
  args=("${cmd[@]:1}")
  case $fn in
    empty_file) empty_file "$copy" "${args[@]}" ;;
    *) "$fn" "$copy" "${args[@]}" ;;
  esac
  file=${scenario%%.*}
  name=${scenario#*.}
  out=$(TL_ACCEPT_ARTIFACTS="$work/artifacts" timeout 600 "$PY" "$HERE/$file.py" "$copy" "$name" 2>&1)
  if grep -q "scenario $name: FAILED" <<<"$out"; then
    message=$(grep -E "ScenarioFailure|AssertionError|Error:" <<<"$out" | tail -1 | sed 's/^[^:]*: //')
  else
    message="PASSED: the breakage went unnoticed"
    status=1
  fi
  printf '%-40s | %-60s | %s\n' "$scenario" "$what" "${message:0:200}"
  rm -rf "$work"
done
exit $status
