# Rows for the companions, the windows Escape closes, the failed open, the first start, the
# furnished model, the Japanese texts and the navigation panel's groups (menu_command_whole comes
# from bk-menus3.sh).

# One file of the copy (a program in a folder of its own, a program of a pair that share a text,
# a data file) has a text swapped as swap_text swaps it, the others keep theirs: the file is moved
# alone into a folder that swap_text reads as the programs' folder, and back.
swap_in_file() {
  local copy=$1 file=$2
  shift 2
  local view
  view=$(mktemp -d)
  mkdir "$view/bin"
  mv "$copy/$file" "$view/bin/"
  swap_text "$view" "$@"
  mv "$view/bin/$(basename "$file")" "$copy/$file"
  rm -rf "$view"
}

# The phone converter as an install in the copy's folder has it: the program folder's link to it
# (which a build leaves pointing at that build's converter) pointed at the copy's own, whose
# converter then has a text swapped.
converter_swap() {
  local copy=$1
  rm -f "$copy/data/COLEXPORT/Sceneport.exe"
  ln -s "$copy/bin/COLEXPORT/sceneport" "$copy/data/COLEXPORT/Sceneport.exe"
  swap_in_file "$copy" bin/COLEXPORT/colexport "$2" "$3"
}

# The program folder's default colour, the one new shapes take, made black: the colour values its
# file keeps behind its swatch picture (ambient, diffuse, specular) set to naught.
black_colour_file() {
  py_row "$1/data/$2" <<'BLACK'
import os, struct, sys
from breakage_io import write_anew
path = sys.argv[1]
data = open(path, "rb").read()
at = data.index(b"QWC1") + 4
new = data[:at] + struct.pack("<9f", *([0.0] * 9)) + data[at + 36:]
write_anew(path, new)
BLACK
}

# A name the programs keep as a literal of its own (8-bit) made another, shorter one the programs
# also look up, the rest of its bytes zeros: what a program looks up or stores under the first
# name goes under the second.
shorten_literal() {
  local copy=$1 from=$2 to=$3 hit=
  [ ${#to} -le ${#from} ] || { echo "the new name is longer than the old" >&2; return 1; }
  for f in "$copy"/bin/*; do
    [ -f "$f" ] && grep -qaF "$from" "$f" || continue
    # perl -i writes the file anew: the build's file, which the copy's links to, is left alone.
    FROM=$from TO=$to perl -0777 -i -pe \
      's/\0\Q$ENV{FROM}\E\0/"\0" . $ENV{TO} . ("\0" x (length($ENV{FROM}) - length($ENV{TO}))) . "\0"/ge' "$f"
    hit=1
  done
  [ -n "$hit" ] || { echo "no program holds the literal $from" >&2; return 1; }
}

# A file of the installed library given another name (e.g. a texture shipped under a name in
# English letters).
rename_file() {
  mv "$1/data/$2" "$1/data/$3"
  # The harness installs only what the build's lists name: the file is named anew there too (each
  # list written anew, as it is shared with the build by a hard link).
  local list text
  for list in "$1/data/.built-files" "$1/data/.library-files"; do
    [ -f "$list" ] && grep -qxF "$2" "$list" || continue
    text=$(mktemp)
    awk -v from="$2" -v to="$3" '$0 == from { print to; next } { print }' "$list" >"$text"
    rm -f "$list"
    mv "$text" "$list"
  done
}

# The companions the main window starts, each replaced by another, or its result not taken back.
ROWS+=(
  "companions.data_center|Center.URL pointed at another address|point_shortcut data/Center.URL https://www.example.com/"
  "companions.glyph_by_toolbar|the text plug-in replaced by the polygon plug-in|replace_program glyphplug polyplug"
  "companions.polygon_by_menu|the polygon plug-in replaced by the text plug-in|replace_program polyplug glyphplug"
  "companions.polygon_by_toolbar|the polygon plug-in replaced by the text plug-in|replace_program polyplug glyphplug"
  "companions_more.curtain_into_model|the curtain wizard's hand-off file written under another name|swap_in_file bin/drapewiz UpInfo.ini UpInfo.inx"
  "companions_more.polygon_into_model|the plug-ins' scene script read as one of another kind|swap_literal SHAP SHAX"
  "companions_more.text_into_model|the plug-ins' scene script read as one of another kind|swap_literal SHAP SHAX"
  "companions_more.polygon_keys_held_back|the plug-in's prompt for the next point worded otherwise|swap_text 次の点を指示 次の角を指示"
  "companions_more.render_settings_fields|the largest size's entry reading 102410000, so the first entry naming 1024 is another size|swap_text 最大（%d×%d） 最大（1024%d） utf-8"
  "companions_more.rendered_picture_mail|the rendering client's JPEG converter named as a library that is not there|swap_in_file bin/rendrix KXIMCNVJ.dll KXIMCNVX.dll"
  "companions_more.rendering_client|the job status's picture address read under another key|swap_text GetJobStatusServlet:image_url GetJobStatusServlet:image_uri"
  "companions_more.smartphone_export|the converter's scene written under another name|converter_swap house.rmc house.rmx"
)

# The windows Escape closes, each item's command registered under another name; the box given up.
ROWS+=(
  "escape.view_numbers|the item's command registered under another name|menu_command ViewEasySetMenu ViewEasySetMenX"
  "escape.lights|the item's command registered under another name|menu_command LightMenu LightMenX"
  "escape.interior_check|the check items' command registered under another name|menu_command DiagMenu DiagMenX"
  "escape.parts_tree|the item's command registered under another name|menu_command PartsLevelViewMenu PartsLevelViewMenX"
  "escape.background|the item's command registered under another name|menu_command_whole BackImageMenu BackImageMenX"
  "escape.creation_only|the status text of a shape given up worded otherwise|swap_text 形状作成を中止しました 形状作成を中断しました"
)

# The failed open, the File menu of a new model, the first start's window.
ROWS+=(
  "failed_open.menu|the failed open's message worded as a success|swap_text ファイルのオープンに失敗しました ファイルのオープンに完了しました"
  "failed_open.hand_off|the hand-off program replaced by the registry editor|replace_program tldde tlregedit"
  "file_menu.after_new|the entry 現在の階層を保存 renamed|swap_text 現在の階層を保存 現在の階層を記録"
  "first_start_more.window_size|the first start's height written under another name than it is read|swap_text MainWindowHeight MainWindowHeighX utf-16-le"
  "first_start_more.second_start|the window's width stored and read as its left edge|shorten_literal MainWindowWidth MainWindowLeft"
  "first_start_more.first_size|the first start's mark read as a value every start has, so no start is a first one|shorten_literal MainWindowTop LastFolder"
)

# The File menu's access key; the furnished model.
ROWS+=(
  "flaky.alt_f_after_box|the File menu's access key F made G|swap_text ファイル(&F) ファイル(&G)"
  "furnish.new_model_colours|the program folder's default colour made black|black_colour_file ﾃﾞﾌｫﾙﾄ色.qwc"
  "furnish.new_model_saved_reopened|the save items' command registered under another name|menu_command_whole WriteMenu WriteMenX"
)

# The Japanese library and sample.
ROWS+=(
  "japanese.sample_comment|the save dialog's comment field captioned otherwise|swap_text コメント(&C): コメソト(&C):"
  "japanese.texture_captions|a texture shipped under a file name in English letters|rename_file TEXTURE/03ファブリック/リネン.ktb TEXTURE/03ファブリック/linen.ktb"
)

# The navigation panel's groups, an entry of each given a command code the program does not know.
ROWS+=(
  "navi.exterior|the navigation entry's command CHCK_EXTR unknown|navi_code CHCK_EXTR"
  "navi.interior|the navigation entry's command INMT_WALL unknown|navi_code INMT_WALL"
  "navi.parts|the navigation entry's command PRTS_FLOR unknown|navi_code PRTS_FLOR"
  "navi.image|the navigation entry's command IMAG_LIGT unknown|navi_code IMAG_LIGT"
  "navi.image_arrange|the navigation entry's command IMAG_ARNG unknown|navi_code IMAG_ARNG"
  "navi.check|the navigation entry's command DIAG_SLSH unknown|navi_code DIAG_SLSH"
  "navi.walk|the navigation entry's command WALK_AUTO unknown|navi_code WALK_AUTO"
)
