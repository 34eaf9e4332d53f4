# Rows of the outputs, the palettes' further controls, the polygon plug-in's tools, the quit, the
# shipped suite, the start and the user's data. Sourced by breakages.sh.

# The outputs, each judged by the file's reader.
ROWS+=(
  "outputs.pictures|the PNG's work file named as a bitmap|swap_text ~tvrimg.png ~tvrimg.bmp"
  "outputs.dxf|the DXF's section ENTITIES written under another name|swap_text ENTITIES ENTITIEX"
  "outputs.print_pdf|the item's command registered under another name|menu_command PrintPersMenu PrintPersMenX"
  "outputs.mail|the attachment handed to the mail program by an option it does not know|swap_text --attach --attacx"
  "outputs_more.dxf_views|the DXF's section ENTITIES written under another name|swap_text ENTITIES ENTITIEX"
  "outputs_more.print_plan_pdf|the drawing's work file written into a folder that is not there|swap_text ~wireimg.dat ~/ireimg.dat"
  "outputs_more.print_pdf_drawn|the item's command registered under another name|menu_command PrintPersMenu PrintPersMenX"
  "outputs_more.print_size_fields|the output size's field 高さ captioned 奥行|swap_text 高さ 奥行"
  "outputs_table.cad_views_proposed|the question before a drawing is replaced returning at once, so the second view replaces the first unasked|unswitched tessaline tessaline::MainWindow::AskBeforeReplacing"
  "outputs_more.video_avi|the file kinds avi and wmv read each as the other, so an .avi is written in the WMV's container|swap_literal_pair avi wmv qqz"
)

# The palettes' controls.
ROWS+=(
  "palette_controls.walk_home|the item's command registered under another name|menu_command WalkHomeMenu WalkHomeMenX"
  "palettes.family_combo|the family combo's entry １人追加... worded otherwise|swap_text １人追加... １人登録..."
  "palette_controls.colour_ranges|the colour range's entries 全体 and 形状 named each as the other|swap_pair 全体 形状 〓〓"
  "palettes.favourites|the favourites button's press returning at once|unswitched tessaline tessaline::MainWindow::FavoriteCmd_MouseDown"
  "palettes.keyword_search|the catalogue update takes no part files (.K3D read as .K3X)|swap_text .K3D .K3X utf-8"
  "palettes_more.data_center_search|the data center's failure worded as a broken connection|swap_text データセンターに接続できませんでした データセンターに接続が切れていました"
  "palettes_more.tile_slider|the tile sizes 1.25倍 and 0.75倍 named each as the other|swap_pair 1.25倍 0.75倍 9.99倍"
  "panel_names.arrangement_names|the contrast slider and its caption named コントラクト|swap_text コントラスト コントラクト"
  "panel_names.viewpoint_fields|the look-at fields and their heading named 注意点|swap_text 注視点 注意点"
  "panel_names.texture_panel_drawn|the ★ button's face text a blank|swap_wide_char tessaline ★ 　"
)

# The polygon plug-in's tools; the handle drag and the snap are broken in their own code
# (unswitched, defined with the toolbar's rows).
ROWS+=(
  "polygon_dimension.working_dimension|the tools 寸法線入力 and 多角形入力 named each as the other|swap_pair 寸法線入力 多角形入力 〓〓〓〓〓"
  "polygon_dimension.text_and_typed_offset|the tools 文字入力 and 距離測定 named each as the other|swap_pair 文字入力 距離測定 〓〓〓〓"
  "polygon_dimension.handle_drag|an outline's vertex setter returning at once, so a dragged handle moves no corner|unswitched polyplug polyplug::mdPolyline::SetVertex"
  "polygon_dimension.snap_to_corner|an outline's corners offered to no snap (its point snaps return at once)|unswitched polyplug polyplug::mdPolyline::CollectPointSnaps"
  "polygon_dimension.grid_settings|the grid pitch's range message worded otherwise|swap_text までの数値を入力してください までの数字を入力してください"
  "polygon_dimension.copy_for_the_other_product|the clipboard type YB_Native named otherwise|swap_text YB_Native YB_Nativx"
)

# The quit's save question.
for q in quit.yes quit.no quit.cancel quit_edits.colour quit_edits.cut quit_edits.delete \
    quit_edits.move quit_edits.paste quit_edits.rotate quit_edits.shape quit_edits.texture; do
  ROWS+=("$q|the quit's save question worded otherwise|swap_text 変更を保存しますか 変更を記録しますか")
done

# The suite as it ships.
ROWS+=(
  "shipped.render_while_editing|the rendering client's log written under another name|swap_text rendrix.log rendrix.lox"
  "shipped.helpers_by_hand|the preview helper replaced by the scene helper|replace_program corelink_preview sceneport"
  "shipped.mail_lzh|the archive's files marked as stored while packed|swap_text -lh5- -lh0-"
  "shipped.missing_programs|the SketchUp import's box blaming the installation|swap_text SketchUpファイルを読み込むプログラムがインストールされていません SketchUpファイルを読み込むプログラムがインストールに失敗しました"
  "shipped.no_windows_instructions|the 特殊効果 note asking for administrator rights instead of the video card|swap_text ビデオカード(グラフィックボード) 管理者権限で(グラフィックボード)"
)

# The start and the user's data.
ROWS+=(
  "start.sample_window|the engine's model reader told another file mark|swap_text KX3DMODL KX3DMODX"
  "start.runtime_folders|a deep runtime folder's socket reached by a descriptor path that is not there|swap_text /proc/self/fd/ /proc/self/fx/"
  "userdata.work_folder|the user's temporary folder not looked up, so the runs work in the machine's /tmp|swap_text TMPDIR TMPDIX"
  "userdata.installed_suite|the user's store of the program folder's files put where nothing can be written|swap_text VirtualStore /proc/absent"
)

# A new user's first start: its window's size.
ROWS+=(
  "start.first_start|the first start's window height kept under another name, so the window opens at its least height|swap_text MainWindowHeight MainWindowHeighX utf-16-le"
)

# A one-character text of a program (its wide copy, standing alone between zeros) swapped for
# another character: the texts swap_literal takes are longer, and a lone wide character matches
# the code's bytes too often anywhere but between zeros.
swap_wide_char() {
  local copy=$1 program=$2 from=$3 to=$4
  py_row "$copy/bin/$program" "$from" "$to" <<'SWAP'
import os, sys
from breakage_io import write_anew
path, a, b = sys.argv[1:4]
x, y = (b"\0\0" + c.encode("utf-16-le") + b"\0\0" for c in (a, b))
assert len(a) == len(b) == 1, "one character each"
data = open(path, "rb").read()
assert data.count(x) == 1, "%s holds %d lone copies of %s" % (path, data.count(x), a)
write_anew(path, data.replace(x, y))
SWAP
}

# Two whole texts of one length swapped, as swap_pair swaps them, where each stands alone only:
# the short names of file kinds are also pieces of longer names.
swap_literal_pair() {
  swap_literal "$1" "$2" "$4"
  swap_literal "$1" "$3" "$2"
  swap_literal "$1" "$4" "$3"
}
