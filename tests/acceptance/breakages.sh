#!/usr/bin/env bash
# Shows that scenarios fail when what they claim is broken: for each row of the table below, a
# copy of the build's bin/ and data/ (hard links, the broken file written anew) gets one
# breakage, the scenario runs against that copy through the harness, and the row passes when the
# scenario FAILS. Prints the table: scenario, breakage, the scenario's failure message. Not run by
# ./test.sh: each row runs a whole scenario.
#
#     tests/acceptance/breakages.sh BUILD_DIR [SCENARIO...]
#
# A SCENARIO chooses all its rows; "scenario|breakage" (as the table names them) one row alone.
# TL_BREAKAGE_KIND names one kind of row (its function, e.g. in_source) to run alone;
# TL_BREAKAGE_LIST=1 lists the rows chosen, "scenario|breakage" and a tab and the kind, and runs
# none.
set -uo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(cd "${1:?usage: breakages.sh BUILD_DIR [SCENARIO...]}" && pwd)
shift
ONLY=("$@")
PY=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1

# A row's Python read from its standard input, run from the suite's folder so that it finds the
# suite's own helpers (breakage_io).
py_row() {
  (cd "$HERE" && "$PY" - "$@")
}

# A fresh copy of the build's programs and data, sharing the files it does not change.
copy_build() {
  local to=$1
  mkdir -p "$to"
  cp -al "$BUILD/bin" "$to/bin"
  cp -al "$BUILD/data" "$to/data"
  # A link the build made from the program folder to one of its programs (the converter's host
  # among its companions) leads to the copy's program: the installer keeps such a link only
  # when it leads into the build's own bin/, and would copy the program alone into the folder.
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    if [[ $target == "$BUILD/bin/"* ]]; then
      rm -f "$link"
      ln -s "$to/bin/${target#"$BUILD/bin/"}" "$link"
    fi
  done < <(find "$to/data" -type l -print0)
  [ -f "$BUILD/CMakeCache.txt" ] && ln -s "$BUILD/CMakeCache.txt" "$to/CMakeCache.txt"
  return 0
}

# Replaces a text inside the programs' libraries and executables by another of the same length,
# in the encodings given (by default both the programs keep their texts in, UTF-8 and UTF-16): the
# program shows the other text where the first stood.
swap_text() {
  local copy=$1 from=$2 to=$3 encodings=${4:-utf-8 utf-16-le}
  for f in "$copy"/bin/*; do
    [ -f "$f" ] || continue
    py_row "$f" "$from" "$to" $encodings <<'SWAP'
import os, sys
from breakage_io import write_anew
path, a, b = sys.argv[1:4]
data = open(path, "rb").read()
new = data
for enc in sys.argv[4:]:
    x, y = a.encode(enc), b.encode(enc)
    # A short text would match bytes of the code as well.
    assert len(x) == len(y) and len(x) >= 3, "the texts differ in length or are too short"
    new = new.replace(x, y)
if new != data:
    write_anew(path, new)
SWAP
  done
}

# swap_text for texts with spaces, each written as "_" in the table.
swap_spaced() {
  swap_text "$1" "${2//_/ }" "${3//_/ }"
}

# A menu item's command registered under another name: the item still shows, and choosing it
# does nothing of its own. The menus list their items by 8-bit names and the commands are
# registered by wide ones, so only the wide copies of the name change.
menu_command() {
  swap_text "$1" "$2" "$3" utf-16-le
}

# A text the programs keep as a whole (a literal of its own, ended by a zero) swapped for another
# of the same length, where it stands alone only: the longer texts it begins are left as they are.
swap_literal() {
  local copy=$1 from=$2 to=$3
  for f in "$copy"/bin/*; do
    [ -f "$f" ] || continue
    py_row "$f" "$from" "$to" <<'SWAP'
import os, sys
from breakage_io import write_anew
path, a, b = sys.argv[1:4]
data = open(path, "rb").read()
new = data
for enc, end in (("utf-8", b"\0"), ("utf-16-le", b"\0\0")):
    x, y = a.encode(enc), b.encode(enc)
    assert len(x) == len(y) and len(x) >= 3, "the texts differ in length or are too short"
    # Only where the text stands whole: a zero before it and its own zero after.
    new = new.replace(end + x + end, end + y + end)
if new != data:
    write_anew(path, new)
SWAP
  done
}

# Two texts of one length swapped, through a third of that length the programs do not hold: two
# controls named by them each read as the other, so a user who takes one for the other gets the
# other's effect.
swap_pair() {
  swap_text "$1" "$2" "$4"
  swap_text "$1" "$3" "$2"
  swap_text "$1" "$4" "$3"
}

# An empty file in place of one the programs read.
empty_file() {
  local file="$1/$2"
  rm -f "$file"
  : >"$file"
}

# A file put into the program folder: a program the suite does not ship, installed. The
# harness installs only what the build names, so the file joins the copy's list (written anew:
# the list is shared with the build by a hard link).
add_file() {
  mkdir -p "$(dirname "$1/data/$2")"
  : >"$1/data/$2"
  local list="$1/data/.built-files" text
  text=$(mktemp)
  cat "$list" >"$text"
  printf '%s\n' "$2" >>"$text"
  rm -f "$list"
  mv "$text" "$list"
}

# A picture of the program folder replaced by one plain field of its size (dark blue-grey, or
# the colour given).
blank_picture() {
  local file="$1/data/bitmap/$2"
  local size
  size=$(identify -format '%wx%h' "$file")
  rm -f "$file"
  convert -size "$size" xc:"${3:-#48546c}" "BMP3:$file"
}

# A picture of the program folder drawn as another of the same size.
copy_picture() {
  local file="$1/data/bitmap/$2"
  rm -f "$file"
  cp -p "$1/data/bitmap/$3" "$file"
}

# A program of the suite replaced by another of its programs.
replace_program() {
  local copy=$1 program=$2 by=$3
  rm -f "$copy/bin/$program"
  cp -p "$copy/bin/$by" "$copy/bin/$program"
}

# An internet shortcut of the program folder pointed at another address.
point_shortcut() {
  local file="$1/$2"
  rm -f "$file"
  printf '[InternetShortcut]\r\nURL=%s\r\n' "$3" >"$file"
}

# A navigation entry given a command code the program does not know: the panel still shows the
# entry's caption, and choosing it does nothing of its own.
navi_code() {
  local file="$1/data/navi.dat" code=$2
  py_row "$file" "$code" <<'NAVI'
import os, re, sys
from breakage_io import write_anew
path, code = sys.argv[1:3]
data = open(path, "rb").read()
new, n = re.subn(rb"(?m)^" + re.escape(code.encode()) + rb",", b"NOSUCHCMD,", data)
assert n == 1, "the navigation definitions hold no entry " + code
write_anew(path, new)
NAVI
}

# A folder of the installed library with its items taken away (the folder itself kept).
empty_folder() {
  find "$1/data/$2" -type f ! -name tabname.txt -delete
}

# The picture arrangement's effect entries given a command the arrangement does not know.
arrange_command() {
  local file="$1/data/Arrange/arrange.ini"
  local text
  text=$(mktemp)
  sed "s/^Command=$2\r\{0,1\}\$/Command=$3/" "$file" >"$text"
  cmp -s "$file" "$text" && { echo "arrange.ini holds no command $2" >&2; rm -f "$text"; return 1; }
  rm -f "$file"
  mv "$text" "$file"
}

# A control of the main window left unwired: each control is wired to its handlers once, and
# a property of its own named `guard` tells the wiring it is done; the guard's name made the
# name of a property every control already holds (its height), the control is never wired. It
# still shows, and pressing it does nothing.
unwired() {
  local copy=$1 guard=$2
  py_row "$copy" "$guard" <<'UNWIRE'
import glob, os, sys
from breakage_io import write_anew
copy, guard = sys.argv[1:3]
old = b"\0" + guard.encode() + b"\0"
new = b"\0" + b"height".ljust(len(guard), b"\0") + b"\0"
assert len(guard) >= len("height"), "the guard's name is shorter than the property's"
hit = 0
for path in glob.glob(os.path.join(copy, "bin", "*")):
    if not os.path.isfile(path):
        continue
    data = open(path, "rb").read()
    if old not in data:
        continue
    hit += 1
    write_anew(path, data.replace(old, new))
assert hit, "no program wires its controls by the guard " + guard
UNWIRE
}

# scenario | what is broken | how (a function and its arguments)
ROWS=(
  "flaky.drop_question_first_click|the dropped chair's part file emptied|empty_file data/PARTS/Zore/01リビング/01ソファ/1人掛けチェア.k3d"
  "panel_names.eyedroppers|the eyedropper's caption スポイト swapped for スポンジ|swap_text スポイト スポンジ"
  "panel_names.arrangement_effects|the effect 色鉛筆 named 色見本|swap_text 色鉛筆 色見本"
  "panel_names.parts_boxes|the option boxes' caption 人気順に表示 swapped for 人気順に非表|swap_text 人気順に表示 人気順に非表"
  "panel_names.buttons_drawn|the colour header blanked, so the buttons it draws are gone|blank_picture colpal.bmp"
  "panel_names.navi_panels_drawn|the interior bulk change's panel drawn as the exterior one's, without its options' captions|copy_picture palpackinmt.bmp palpackexmt.bmp"
  "panel_names.headers_uncut|the colour header drawn with a caption in its band (外観を回る's header)|copy_picture colpal.bmp PalExtrBase.bmp"
  "navi.builder|BUILDER.URL pointed at another address|point_shortcut data/BUILDER.URL https://www.example.com/"
  "companions.support_page|SUPPORT.URL pointed at another address|point_shortcut data/SUPPORT.URL https://www.example.com/"
  "companions.glyph_by_menu|the text plug-in replaced by the polygon plug-in|replace_program glyphplug polyplug"
  "companions.curtain_wizard|the curtain wizard replaced by the polygon plug-in|replace_program drapewiz polyplug"
  "palettes_more.kind_tabs|the parts kind's picture of the four tabs blanked|blank_picture partsel.bmp"
  "outputs_more.video_wmv|the WMV output written in the AVI container|swap_text asf avi"
  "outputs_table.pictures_bmp|the bitmap's work file named as a PNG, so the engine draws a PNG into it|swap_text ~tvrimg.tmp ~tvrimg.png"
  "outputs_table.pictures_jpg|the JPEG converter's library named as one that is not there|swap_text KXIMCNVJ.dll KXIMCNVX.dll"
  "outputs_table.pictures_jpeg|the JPEG converter's library named as one that is not there|swap_text KXIMCNVJ.dll KXIMCNVX.dll"
  "outputs_table.pictures_png|the PNG's work file named as a bitmap|swap_text ~tvrimg.png ~tvrimg.bmp"
  "outputs_table.pictures_tif|the TIFF's work file named as a bitmap|swap_text ~tvrimg.tif ~tvrimg.bmp"
  "outputs_table.pictures_tiff|the TIFF's work file named as a bitmap|swap_text ~tvrimg.tif ~tvrimg.bmp"
  "outputs_table.clipboard_perspective|the copy's picture written into a folder that is not there|swap_text ~tvrclip.bmp ~/vrclip.bmp"
  "outputs_table.clipboard_plan|the copy's picture written into a folder that is not there|swap_text ~tvrclip.bmp ~/vrclip.bmp"
  "outputs_table.clipboard_front|the copy's picture written into a folder that is not there|swap_text ~tvrclip.bmp ~/vrclip.bmp"
  "outputs_table.clipboard_back|the copy's picture written into a folder that is not there|swap_text ~tvrclip.bmp ~/vrclip.bmp"
  "outputs_table.clipboard_right|the copy's picture written into a folder that is not there|swap_text ~tvrclip.bmp ~/vrclip.bmp"
  "outputs_table.clipboard_left|the copy's picture written into a folder that is not there|swap_text ~tvrclip.bmp ~/vrclip.bmp"
  "outputs_table.cad_plan_dxf|the walls' layer 躯体 named 壁体|swap_text 躯体 壁体"
  "outputs_table.cad_elevations_dxf|the walls' layer 躯体 named 壁体|swap_text 躯体 壁体"
  "outputs_table.cad_plan_jwcad|the JW_CAD header's mark changed|swap_text jw_cad(c)data jw_cad(x)data"
  "outputs_table.rendering_file|the render settings' chunk written under another tag|swap_text RNDR RNDX"
  "outputs_table.parts_list_sheet|the sum formula's function SUM written as MUL|swap_text =SUM( =MUL("
  "outputs_table.parts_list_csv|the CSV header's 品番 written as 型番|swap_text 品番 型番"
  "outputs_table.parts_list_text|the text heading's 備考 written as 注記|swap_text 備考 注記"
  "outputs_table.totals_without_floor_plan|the box's word on the floor-plan program swapped|swap_text 間取り編集 部屋の編集"
  "outputs_table.print_range_elevation|the range's print picture written into a folder that is not there|swap_text /~PrintImage%1.bmp /~/rintImage%1.bmp"
  "outputs_table.print_range_settings|the range's print picture written into a folder that is not there|swap_text /~PrintImage%1.bmp /~/rintImage%1.bmp"
  "outputs_table.print_plan_views|the drawing's work file written into a folder that is not there|swap_text ~wireimg.dat ~/ireimg.dat"
  "outputs_table.mail_program|the mail library named as one that is not there|swap_text MAPI32.DLL MAPI33.DLL"
  "new_model.walls_shaded|the program folder's default colour file emptied|empty_file data/ﾃﾞﾌｫﾙﾄ色.qwc"
)

# Each navigation entry, its command code unknown.
ROWS+=(
  "navi_each.exterior_bulk|the navigation entry's command EXMT_ALLC unknown|navi_code EXMT_ALLC"
  "navi_each.exterior_round|the navigation entry's command CHCK_EXTR unknown|navi_code CHCK_EXTR"
  "navi_each.interior_bulk|the navigation entry's command INMT_ALLC unknown|navi_code INMT_ALLC"
  "navi_each.wallpaper|the navigation entry's command INMT_WALL unknown|navi_code INMT_WALL"
  "navi_each.interior_look|the navigation entry's command CHCK_INTR unknown|navi_code CHCK_INTR"
  "navi_each.floor_parts|the navigation entry's command PRTS_FLOR unknown|navi_code PRTS_FLOR"
  "navi_each.lights_and_back|the navigation entry's command IMAG_PERS unknown|navi_code IMAG_PERS"
  "navi_each.lights|the navigation entry's command IMAG_LIGT unknown|navi_code IMAG_LIGT"
  "navi_each.back_image|the navigation entry's command IMAG_BACK unknown|navi_code IMAG_BACK"
  "navi_each.rendering|the navigation entry's command IMAG_RAYT unknown|navi_code IMAG_RAYT"
  "navi_each.arrangement|the navigation entry's command IMAG_ARNG unknown|navi_code IMAG_ARNG"
  "navi_each.interior_diagnosis|the navigation entry's command DIAG_INTR unknown|navi_code DIAG_INTR"
  "navi_each.daylight|the navigation entry's command DIAG_SUNY unknown|navi_code DIAG_SUNY"
  "navi_each.setback|the navigation entry's command DIAG_SLSH unknown|navi_code DIAG_SLSH"
  "navi_each.walk_start|the navigation entry's command WALK_WALK unknown|navi_code WALK_WALK"
  "navi_each.walk_auto|the navigation entry's command WALK_AUTO unknown|navi_code WALK_AUTO"
  "navi_each.builder|the navigation entry's command BLSI unknown|navi_code BLSI"
)

# The palettes' left-panel controls and folder tabs.
ROWS+=(
  "panel_controls.parts_tabs|the parts folder 寝室 emptied|empty_folder PARTS/Zore/03寝室"
  "panel_controls.texture_tabs|the texture folder 壁紙 emptied|empty_folder TEXTURE/02壁紙"
  "panel_controls.colour_tabs|the colour folder パステル emptied|empty_folder COLOR/03パステル"
  "panel_controls.parts_property_box|the properties window's title swapped for another|swap_text %1のプロパティ %1の性質一覧表"
  "panel_controls.paste_settings|the paste settings' title swapped for another|swap_text パレット設定－テクスチャ パレット設定－テキスチャ"
  "panel_controls.texture_width|the axis setting Ｚ軸 reading Ｙ軸|swap_text Ｚ軸 Ｙ軸"
  "panel_controls.walk_methods|the menu's フライスルー swapped for another caption|swap_text フライスルー フライスロー"
  "panel_controls.walk_pass_through|the box and menu entry 壁を通り抜ける renamed|swap_text 壁を通り抜ける 壁を通り過ぎる"
  "panel_controls.walk_eye_height|the field 目の高さ renamed|swap_text 目の高さ 目の長さ"
)

# The colour palette's own controls and the picture arrangement's result.
ROWS+=(
  "palette_controls.colour_eyedropper|the eyedropper's caption スポイト swapped for スポンジ|swap_text スポイト スポンジ"
  "palette_controls.colour_new|the colour dialog's hue field captioned otherwise|swap_text 色あい 色合い"
  "companion_results.arrangement_effects|the pencil effect's command unknown|arrange_command COLORPENCIL NOSUCHFX"
)

# The walk palette's recording and playback.
ROWS+=(
  "palette_controls.walk_record|the recording's status text swapped for another|swap_text ウォークスルーを記録中 ウォークスルーを録画中"
  "palette_controls.walk_play|the path's name box titled otherwise|swap_text 軌跡名称 軌跡名前"
)

ROWS+=(
  "panel_controls.family_add|the family dialog titled otherwise|swap_text 家族の好み登録 家族の好み記録"
)

ROWS+=(
  "panel_controls.walk_steps|the walk field 傾き renamed|swap_text 傾き 勾配"
)

ROWS+=(
  "panel_controls.walk_sliders|the walk field 段差 renamed|swap_text 段差 段階"
)

# The walk speed's entries: the speed menu's caption always naming level 0.
for n in 1 2 3 4 5 6 7 8 9 10; do
  ROWS+=("menus.speed_$n|the speed menu's caption fixed at level 0|swap_spaced 速度(%1)_(&V) 速度(0)__(&V)")
done

ROWS+=(
  "menus.section|the section dialog titled otherwise|swap_text 断面指定 断面設定"
  "menus.two_points|the two-point dialog titled otherwise|swap_text ２点指示視点設定 ２点指定視点設定"
  "menus.auto_play|the auto-play list captioned otherwise|swap_text 再生する軌跡 再生する経路"
  "menus.reflection|the reflection dialog's first choice captioned otherwise|swap_text 光沢（映り込み）なし 光沢（映り込み）無し"
  "menus.placing_point|the placing point dialog's lead text otherwise|swap_text パーツの原点の位置を調整します パーツの原点の位置を変更します"
  "menus.part_lights|the part light dialog's note otherwise|swap_text ※点光源のみ影響します ※点光源のみ作用します"
  "menus.interior_bulk|the bulk change's choice 部屋ごと renamed|swap_text 部屋ごと 部屋単位"
  "menus.daylight|the daylight check's place 東京 named 京都|swap_text 東京 京都"
  "menus.walk_path|the walk path's new path named 軌道01, not 軌跡01|swap_text 軌跡%1 軌道%1"
  "menus.import_part|the chair's part file emptied|empty_file data/PARTS/Zore/01リビング/01ソファ/1人掛けチェア.k3d"
  "menus.save_level|the quit's save question worded otherwise|swap_text 変更を保存しますか 変更を記録しますか"
  "menus.split_centre|the item's command registered under another name|menu_command ResetSplitMenu ResetSplitMenX"
  "menus.walk_end|the item's command registered under another name|menu_command StopWalkThrough StopWalkThrougX"
  "menus.levels|the entering item's command registered under another name|menu_command MoveDownMenu MoveDownMenX"
  "menus.measure|the item's command registered under another name|menu_command MeasureMenu MeasureMenX"
  "palette_controls.walk_play_menu|the item's command registered under another name|menu_command PlayWalkThrough PlayWalkThrougX"
  "palette_controls.walk_stop_menu|the item's command registered under another name|menu_command ExitPlay ExitPlaX"
  "palette_controls.walk_step_back|the item's command registered under another name|menu_command WalkUndoMenu WalkUndoMenX"
  "menus.call_view|the registered views' command registered under another name|menu_command ViewData ViewDatX"
  "menus.add_to_level_list|the item's command registered under another name|menu_command AddPartsToListMenu AddPartsToListMenX"
  "palette_controls.texture_in_use|the palettes' tab 使用中 named otherwise|swap_text 使用中 使用後"
  "palette_controls.colour_subfolders|the colour folder 暗い色 emptied|empty_folder COLOR/01基本色/02暗い色"
  "palette_controls.parts_history|the palettes' tab 履歴 named otherwise|swap_text 履歴 履暦"
  "menus.texture_maker|the texture maker installed|add_file WIZARD/SURFACER/SURFACER.EXE"
  "menus.photo_frame|the texture maker installed|add_file WIZARD/SURFACER/SURFACER.EXE"
  "menus.main_menu_return|the item's command registered under another name|menu_command WorkMenu WorkMenX"
  "menus.import_dxf|the engine's DXF reader told another entity name than 3DFACE|swap_text 3DFACE 3DFACX utf-8"
  "palette_controls.fitting_open|the item's command registered under another name|menu_command ViewActionMenu ViewActionMenX"
  "palette_controls.colour_batch|the item's command registered under another name|menu_command MakeColorFileMenu MakeColorFileMenX"
  "menus.reset_all|the item's command registered under another name|menu_command ResetAllMenu ResetAllMenX"
  "menus.hide_part|the item's command registered under another name|menu_command SetTransparentToPartsMenu SetTransparentToPartsMenX"
  "menus.setback|the check items' command registered under another name|menu_command DiagMenu DiagMenX"
  "menus.colour_edit|the item's command registered under another name|menu_command ColorEditMenu ColorEditMenX"
  "menus.child_part|the item's command registered under another name|menu_command CreateChildPartsMenu CreateChildPartsMenX"
  "menus.timeline_path|the path items' command registered under another name|menu_command LeadMenu LeadMenX"
  "menus.link_copy|the copy items' command registered under another name|menu_command CopyMenu CopyMenX"
  "menus.bulk_change_offered|the look-change items' commands registered under another name|menu_command LookChangeMenu LookChangeMenX"
  "navi.held_by_viewpoint_dialog|the viewpoint dialog's command registered under another name|menu_command ViewEasySetMenu ViewEasySetMenX"
  "autosave.idle_minute|the autosave's status text reworded|swap_text 自動保存しました 自動記録しました"
  "palette_controls.exterior_turn|the banner's middle piece drawn plain white|blank_picture palbase_walk.bmp white"
  "palette_controls.walk_path_edit|the path timeline titled otherwise|swap_text 軌跡編集 軌跡修正"
  "palette_controls.walk_path_delete|the path deletion's menu entry and list titled otherwise|swap_text 軌跡削除 軌跡消去"
  "palette_controls.colour_edit_delete|the colour's delete question worded otherwise|swap_text この色を削除します この色を消去します"
  "palette_controls.walk_video_button|the video dialog titled otherwise|swap_text 動画ファイル出力 動画ファイル保存"
  "palettes.texture_favourites|the texture panel's favourites tab named otherwise|swap_text お気に入り お好みの品"
  "companion_results.result_buttons|the saved picture's notice worded otherwise|swap_text 画像を保存しました 画像を保存できた。"
)

# The search controls of the parts and texture panels.
ROWS+=(
  "palette_search.parts_popularity|the ranking's order ascending|swap_spaced \"件数\"_DESC, \"件数\"_ASC_,"
  "palette_search.texture_popularity|the ranking's order ascending|swap_spaced \"件数\"_DESC, \"件数\"_ASC_,"
  "palette_search.texture_search|the catalogue update takes no texture files (.KTB read as .KTX)|swap_text .KTB .KTX"
  "palette_search.texture_property_box|the properties window's title swapped for another|swap_text %1のプロパティ %1の性質一覧表"
  "palette_search.texture_family|the catalogue's style condition misspelt, so no listing is narrowed|swap_spaced \"スタイル\"_IN_( \"スタイル\"_NI_("
)

# The house with floor-plan parts: the single-face box, the drop ranges and the way back.
ROWS+=(
  "floorplan_house.single_face_on|the interior material navigations' prefix INMT_ unknown to the drop|swap_literal INMT_ INMX_"
  "floorplan_house.single_face_off|the interior material navigations' prefix INMT_ unknown to the drop|swap_literal INMT_ INMX_"
  "floorplan_house.texture_range_house|the interior material navigations' prefix INMT_ unknown to the drop|swap_literal INMT_ INMX_"
  "floorplan_house.texture_range_room|the interior material navigations' prefix INMT_ unknown to the drop|swap_literal INMT_ INMX_"
  "floorplan_house.colour_range_house|the interior material navigations' prefix INMT_ unknown to the drop|swap_literal INMT_ INMX_"
  "floorplan_house.plan_return|the item's command registered under another name|menu_command VidiviMenu VidiviMenX"
)

# The data center over HTTPS: the search that carries the login's session, and the hit's file
# fetched by its address.
ROWS+=(
  "data_center.search_and_describe|the login's session line read under another name, so the search carries none|swap_text Ticket: Ticxet:"
  "data_center.download_and_place|the login's file-extension line read under another name, so the hit's address names no file kind|swap_text DataExt: DataExx:"
)

# The walk palette's path group, each control left unwired or named as another control.
ROWS+=(
  "walk_controls.path_arrows|the path list's up and down buttons left unwired|unwired walkSw"
  "walk_controls.scrub|the scrub thumb left unwired|unwired walkScrub"
  "walk_controls.cue_held|早送り and the method picture フライ named each as the other|swap_pair 早送り フライ 〓〓〓"
  "walk_controls.cue_latched|早送り and the method picture フライ named each as the other|swap_pair 早送り フライ 〓〓〓"
  "walk_controls.rewind_held|巻き戻し and 再生開始 named each as the other|swap_pair 巻き戻し 再生開始 〓〓〓〓"
  "walk_controls.rewind_latched|巻き戻し and 再生開始 named each as the other|swap_pair 巻き戻し 再生開始 〓〓〓〓"
  "walk_controls.repeat|the repeat switch left unwired|unwired walkRepeat"
  "walk_controls.pad|the pad's switch left unwired|unwired walkSwitch"
  "walk_controls.pad|the control pad left unwired|unwired walkPad"
)

# Further rows, a file for each group of scenarios, with the breakage functions of their own.
for rows in "$HERE"/breakages.d/*.sh; do
  [ -f "$rows" ] && . "$rows"
done

[ -n "${TL_BREAKAGE_LIST:-}" ] || printf '%-40s | %-60s | %s\n' "scenario" "breakage" "failure"
status=0
for row in "${ROWS[@]}"; do
  IFS='|' read -r scenario what how <<<"$row"
  # A row is named by its scenario (all of that scenario's rows) or by "scenario|breakage".
  if [ ${#ONLY[@]} -gt 0 ] &&
    ! printf '%s\n' "${ONLY[@]}" | grep -qxF -e "$scenario" -e "$scenario|$what"; then
    continue
  fi
  # TL_BREAKAGE_KIND=in_source (say) runs the rows of that kind only.
  if [ -n "${TL_BREAKAGE_KIND:-}" ] && [ "${how%% *}" != "$TL_BREAKAGE_KIND" ]; then
    continue
  fi
  # TL_BREAKAGE_LIST=1 lists the rows chosen (name and kind, a tab between) and runs none.
  if [ -n "${TL_BREAKAGE_LIST:-}" ]; then
    printf '%s|%s\t%s\n' "$scenario" "$what" "${how%% *}"
    continue
  fi
  work=$(mktemp -d /tmp/breakage-XXXXXX)
  copy="$work/build"
  copy_build "$copy"
  read -r -a cmd <<<"$how"
  fn=${cmd[0]}
  args=("${cmd[@]:1}")
  if ! "$fn" "$copy" "${args[@]}"; then
    printf '%-40s | %-60s | %s\n' "$scenario" "$what" "DID NOT RUN: the breakage was not made"
    status=1
    rm -rf "$work"
    continue
  fi
  file=${scenario%%.*}
  name=${scenario#*.}
  out=$(TL_ACCEPT_ARTIFACTS="$work/artifacts" timeout 600 "$PY" "$HERE/$file.py" "$copy" "$name" 2>&1)
  if grep -q "scenario $name: FAILED" <<<"$out"; then
    message=$(grep -E "ScenarioFailure|AssertionError|Error:" <<<"$out" | tail -1 | sed 's/^[^:]*: //')
  elif grep -q "scenario $name: passed" <<<"$out"; then
    message="PASSED: the breakage went unnoticed"
    status=1
  else
    message="DID NOT RUN: $(tail -1 <<<"$out")"
    status=1
  fi
  printf '%-40s | %-60s | %s\n' "$scenario" "$what" "${message:0:200}"
  rm -rf "$work"
done
exit $status
