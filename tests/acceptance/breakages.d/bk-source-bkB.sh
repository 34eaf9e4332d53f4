# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the outputs (pictures, the clipboard, CAD drawings, the rendering file, the parts
# list, mail, prints), the main bar's everyday buttons, the edits a quit asks about, Esc in the
# dialogs and the navigation panel's entries.

PICTURES=tessaline/output/src/ViewImages.cpp

# イメージ保存 of 背面図 and 左側面図: the pane turned to the front and the right side for the
# picture, so each is saved as the view opposite.
picture_facing_kept() {
  change_line "$PICTURES" 'other = (i % 2) == 1 ? -1 : 0;' 'other = 0;'
}

# 図面をクリップボードへコピー: the view drawn for the copy at half its pane's size.
clipboard_half_size() {
  change_line "$PICTURES" \
    'DrawViewImage(pane, 0, 0, picture, view::PaneWidth(pane), view::PaneHeight(pane), false)' \
    'DrawViewImage(pane, 0, 0, picture, view::PaneWidth(pane) / 2, view::PaneHeight(pane) / 2, true)'
}

# CADデータ出力: each view chosen drawn as the next of the menu's (the plan as the first
# elevation, the last elevation as the plan).
cad_next_view() {
  change_line tessaline/output/src/QW_PRINT_cad.cpp \
    'MapElevation(viewKind, MainWindow::GetDirection(), code, dimensionView);' \
    'MapElevation((viewKind + 1) % 5, MainWindow::GetDirection(), code, dimensionView);'
}

# レンダリング用ファイル出力: the scene written for half the perspective pane's width (the size
# the file carries is the pane's at the writing; the one told at the start goes only to the
# renderer of this machine).
rendering_half_width() {
  change_line tessaline/documents/src/RenderingFile.cpp \
    'if (Kxi_RaytraceFileOut(level, QFile::encodeName(path).constData(), view::PaneWidth(3),' \
    'if (Kxi_RaytraceFileOut(level, QFile::encodeName(path).constData(), view::PaneWidth(3) / 2,'
}

for ending in bmp jpg jpeg png tif tiff; do
  ROWS+=("outputs_table.pictures_$ending|背面図 and 左側面図 saved as the front and the right side|in_source tessaline picture_facing_kept")
done
for view in perspective plan front back right left; do
  ROWS+=("outputs_table.clipboard_$view|the view copied drawn at half its pane's size|in_source tessaline clipboard_half_size")
done
ROWS+=(
  "outputs_table.cad_plan_dxf|each view chosen for the CAD drawing drawn as the next one|in_source tessaline cad_next_view"
  "outputs_table.cad_elevations_dxf|each view chosen for the CAD drawing drawn as the next one|in_source tessaline cad_next_view"
  "outputs_table.cad_plan_jwcad|each view chosen for the CAD drawing drawn as the next one|in_source tessaline cad_next_view"
  "outputs_table.rendering_file|the scene written for half the perspective pane's width|in_source tessaline rendering_half_width"
)

# パーツリスト出力: each part's model number and price read each as the other.
parts_number_and_price_swapped() {
  change_line tessaline/parts/src/ATR_TOTAL.cpp \
    'lines_.push_back({GetBlockText(b, 1, {}), GetBlockText(b, 13, {}), GetBlockText(b, 14, {}),' \
    'lines_.push_back({GetBlockText(b, 1, {}), GetBlockText(b, 14, {}), GetBlockText(b, 13, {}),'
}

# 面積・パーツ集計出力 without the floor-plan program: the box leaves out why the tally failed.
totals_reason_dropped() {
  change_line tessaline/documents/src/OpenDocument.cpp \
    'if (CommandForm::GetModuleDisabled(CommandForm::kPeerVidivi))' \
    'if (!CommandForm::GetModuleDisabled(CommandForm::kPeerVidivi))'
}

# メール送信: the message handed over without its subject.
mail_subject_dropped() {
  change_line tessaline/documents/src/SendMailForm.cpp \
    'QString subject = Shell().AppProductName + QStringLiteral(" ファイル添付");' 'QString subject;'
}

# The output range's print: the range's picture never attached to the page's drawing.
range_picture_dropped() {
  change_line tessaline/output/src/QW_PRINT_wire.cpp 'if (result == 0 && withImage)' \
    'if (result == 0 && !withImage)'
}

ROWS+=(
  "outputs_table.parts_list_sheet|each part's model number and price read each as the other|in_source tessaline parts_number_and_price_swapped"
  "outputs_table.parts_list_csv|each part's model number and price read each as the other|in_source tessaline parts_number_and_price_swapped"
  "outputs_table.parts_list_text|each part's model number and price read each as the other|in_source tessaline parts_number_and_price_swapped"
  "outputs_table.totals_without_floor_plan|the box leaves out that the floor-plan program does the tally|in_source tessaline totals_reason_dropped"
  "outputs_table.mail_program|the message handed to the mail program without its subject|in_source tessaline mail_subject_dropped"
  "outputs_table.print_range_elevation|the range's picture never attached to the printed drawing|in_source tessaline range_picture_dropped"
  "outputs_table.print_range_settings|the range's picture never attached to the printed drawing|in_source tessaline range_picture_dropped"
  "outputs_table.print_plan_views|one elevation's print picture taken from the opposite side|in_source tessaline print_elevation_side"
)

# 上書き保存 (and the save of the quit's はい): the model written beside its file, under the
# file's name with .bak added, the file itself left as it was.
overwrite_beside() {
  change_after tessaline/documents/src/SaveDocument.cpp \
    '} else if (mode_ == 0 && !Shell().FilePath.isEmpty()) {' 'target_ = Shell().FilePath;' \
    'target_ = Shell().FilePath + QStringLiteral(".bak");'
}

for edit in delete cut paste move rotate colour texture shape; do
  ROWS+=("quit_edits.$edit|はい on quitting writes the model beside its file, the file left as it was|in_source tessaline overwrite_beside")
done

BAR_EVENTS=tessaline/app/src/controls/MainWindow_toolbar_events.cpp

# The main bar's 元に戻す and やり直し each running the other's step.
bar_undo_redoes() { change_line "$BAR_EVENTS" 'Run("UndoMenu", 0);' 'Run("UndoMenu", 1);'; }
bar_redo_undoes() { change_line "$BAR_EVENTS" 'Run("UndoMenu", 1);' 'Run("UndoMenu", 0);'; }

# 削除: a shape selected left in the model.
delete_keeps_shape() {
  change_after tessaline/parts/src/QW_MAIN_editsteps.cpp 'bool DeleteSelection() {' \
    '} else if (sel.HasShape()) {' '} else if (!sel.HasShape()) {'
}

# The main bar's 全体表示 fitting the perspective alone, the plan left as it was.
bar_fit_perspective_only() { change_line "$BAR_EVENTS" 'Run("AllViewMenu", 0);' 'Run("AllViewMenu", 1);'; }

# The perspective bar's 全体表示 fitting the plan and the elevations alone.
pane_bar_fit_ortho_only() {
  change_after tessaline/view/src/CameraModes.cpp 'void ViewBar_ButtonPressed(int16_t bar, int16_t button) {' \
    'RunMenuCommand(QStringLiteral("AllViewMenu"), 0);' 'RunMenuCommand(QStringLiteral("AllViewMenu"), 2);'
}

# データセンター opening the support page, サポート情報ページ the data center.
data_center_as_support() {
  change_after tessaline/ui/src/Hlp_Main.cpp 'void OpenDataCenterPage() {' \
    'Hlp_Main::OpenWebPage(11);' 'Hlp_Main::OpenWebPage(0);'
}
bar_support_as_data_center() { change_line "$BAR_EVENTS" 'Hlp_Main::OpenWebPage(0);' 'Hlp_Main::OpenWebPage(11);'; }

# Vexboを起動: a model with shapes taken for one with nothing to hand over.
presentation_model_empty() {
  change_after tessaline/output/src/XQVOutput.cpp 'void ExecuteXQVMenu_Click() {' \
    'if (QW_MAIN::PartHasShapes(0))' 'if (!QW_MAIN::PartHasShapes(0))'
}

ROWS+=(
  "toolbars.main_undo|the bar's 元に戻す redoes instead|in_source tessaline bar_undo_redoes"
  "toolbars.main_redo|the bar's やり直し undoes instead|in_source tessaline bar_redo_undoes"
  "toolbars.main_delete|削除 leaves a shape selected in the model|in_source tessaline delete_keeps_shape"
  "toolbars.main_save|上書き保存 writes the model beside its file, the file left as it was|in_source tessaline overwrite_beside"
  "toolbars.main_fit_view|the main bar's 全体表示 fits the perspective alone|in_source tessaline bar_fit_perspective_only"
  "toolbars.perspective_fit_view|the perspective bar's 全体表示 fits the plan and the elevations alone|in_source tessaline pane_bar_fit_ortho_only"
  "toolbars.main_data_center|データセンター opens the support page|in_source tessaline data_center_as_support"
  "toolbars.main_support|the bar's サポート情報ページ opens the data center|in_source tessaline bar_support_as_data_center"
  "toolbars.main_presentation|Vexboを起動 takes a model with shapes for one with nothing to hand over|in_source tessaline presentation_model_empty"
  "toolbars.elevation_after_single_view|the bar's 正面図 keeps the back|in_source tessaline back_kept_front"
)

# Escape in each window made to do the wrong thing: a cancel button never set, so Escape does
# nothing, or a window without one closed by Escape all the same.
escape_view_numbers() { change_line tessaline/parts/src/Viw_EasyForm.cpp 'SetCancelButton(CancelCmd);' '(void)CancelCmd;'; }
escape_lights() { change_line tessaline/lighting/src/Lit_MainForm2.cpp 'SetCancelButton(CancelCmd);' '(void)CancelCmd;'; }
escape_interior_check() { change_line tessaline/app/src/diagnosis/Diag_IC.cpp 'SetDefaultButton(OKButton);' 'SetDefaultButton(OKButton); SetCancelButton(OKButton);'; }
escape_parts_tree() { change_line tessaline/parts/src/Lev_WindowForm.cpp 'if (KeyCode == 46 && Item(QStringLiteral("DeleteMenu")).Enabled())' 'if (KeyCode == 27) close(); else if (KeyCode == 46 && Item(QStringLiteral("DeleteMenu")).Enabled())'; }
escape_background() { change_line tessaline/materials/src/FileSelectForm.cpp 'SetCancelButton(CancelCommand);' '(void)CancelCommand;'; }

ROWS+=(
  "escape.view_numbers|視点数値設定's cancel button never set, so Escape does nothing|in_source tessaline escape_view_numbers"
  "escape.lights|光源設定's cancel button never set, so Escape does nothing|in_source tessaline escape_lights"
  "escape.interior_check|インテリア診断's guide, which has no cancel button, closed by Escape|in_source tessaline escape_interior_check"
  "escape.parts_tree|パーツ階層図, which has no cancel button, closed by Escape|in_source tessaline escape_parts_tree"
  "escape.background|the background's file choice's cancel button never set, so Escape does nothing|in_source tessaline escape_background"
)

# イメージ保存: a name ending in .png written as a bitmap.
png_written_as_bitmap() {
  change_after "$PICTURES" 'if (ext == QLatin1String("png"))' 'return SavedImageFormat::Png;' \
    'return SavedImageFormat::Bitmap;'
}

# パース図を印刷: the picture drawn at half the size typed in the dialog.
print_size_halved() {
  change_line tessaline/output/src/PrintCommands.cpp 'Kxi_SetScreenSize(pane, outW, outH);' \
    'Kxi_SetScreenSize(pane, outW / 2, outH / 2);'
}

ROWS+=(
  "outputs.pictures|a name ending in .png written as a bitmap|in_source tessaline png_written_as_bitmap"
  "outputs.dxf|each view chosen for the CAD drawing drawn as the next one|in_source tessaline cad_next_view"
  "outputs.print_pdf|パース図を印刷 prints the plan's picture|in_source tessaline print_plan_picture"
  "outputs.mail|the message handed to the desktop without its subject|in_source tessaline mail_subject_dropped"
  "outputs_more.dxf_views|each view chosen for the CAD drawing drawn as the next one|in_source tessaline cad_next_view"
  "outputs_more.print_size_fields|the perspective drawn for the print at half the size typed|in_source tessaline print_size_halved"
  "outputs_more.video_wmv|the video's frames all drawn at the walk's start|in_source tessaline video_frames_still"
)

# The navigation entries each putting up another palette or window than their own.
NAVI_MODES=tessaline/materials/src/NaviModes.cpp
lights_and_back_as_lights() {
  change_after "$NAVI_MODES" '} else if (c == "IMAG_PERS") {' \
    'ShowPaletteKind(PaletteKind::LightAndBackPack);' 'ShowPaletteKind(PaletteKind::Lights);'
}
arrangement_as_lights_and_back() {
  change_after "$NAVI_MODES" '} else if (c == "IMAG_ARNG") {' \
    'ShowPaletteKind(PaletteKind::Arrangement);' 'ShowPaletteKind(PaletteKind::LightAndBackPack);'
}
back_image_as_palette() {
  change_after "$NAVI_MODES" '} else if (c == "IMAG_BACK") {' 'BackImageMenu_Click();' \
    'ShowPaletteKind(PaletteKind::LightAndBackPack);'
}
rendering_as_palette() {
  change_after "$NAVI_MODES" '} else if (c == "IMAG_RAYT") {' 'RaytraceFileMenu_Click();' \
    'ShowPaletteKind(PaletteKind::Lights);'
}
interior_diagnosis_as_daylight() {
  change_after "$NAVI_MODES" '} else if (c == "DIAG_INTR") {' \
    'view::StartupRequestsTable().InteriorCheckStep(0, 0, 0);' 'SunlightCheckStep(0, 0, 0);'
}
daylight_as_diagnosis() {
  change_after "$NAVI_MODES" '} else if (c == "DIAG_SUNY") {' \
    'Pal_ChangePalette(PaletteRequest::Daylight);' 'Pal_ChangePalette(PaletteRequest::Diagnosis);'
}
setback_switched_off() {
  change_after "$NAVI_MODES" '} else if (c == "DIAG_SLSH") {' 'SwitchShasenCheck(0);' \
    'SwitchShasenCheck(1);'
}
walk_auto_without_path() {
  change_after "$NAVI_MODES" 'void StartAutoPlayNavi() {' \
    'if (Menu(QStringLiteral("AutoPlayMenu")).Enabled()) {' \
    'if (!Menu(QStringLiteral("AutoPlayMenu")).Enabled()) {'
}
builder_as_support() {
  change_after "$NAVI_MODES" '} else if (c == "BLSI") {' 'QStringLiteral("BUILDER.URL")' \
    'QStringLiteral("SUPPORT.URL")'
}

ROWS+=(
  "navi_each.lights_and_back|照明と背景 puts up the lights' palette|in_source tessaline lights_and_back_as_lights"
  "navi_each.arrangement|イメージアレンジ puts up the lights and background palette|in_source tessaline arrangement_as_lights_and_back"
  "navi_each.back_image|背景画像 puts up the lights and background palette, no background dialog|in_source tessaline back_image_as_palette"
  "navi_each.rendering|高品質レンダリング puts up the lights' palette, no output dialog|in_source tessaline rendering_as_palette"
  "navi_each.interior_diagnosis|インテリア診断 starts the daylight check's step|in_source tessaline interior_diagnosis_as_daylight"
  "navi_each.daylight|日当たりチェック puts up the interior diagnosis's palette|in_source tessaline daylight_as_diagnosis"
  "navi_each.setback|斜線チェック switches the check with the flag that ends it|in_source tessaline setback_switched_off"
  "navi_each.walk_auto|自動再生 plays only when there is no path to play|in_source tessaline walk_auto_without_path"
  "navi_each.builder|ビルダーのページ opens the support page's shortcut|in_source tessaline builder_as_support"
)
exterior_bulk_as_interior() {
  change_after "$NAVI_MODES" 'void ShowExteriorBulkChangeNavi() {' \
    'ShowPaletteKind(PaletteKind::ExteriorPack);' 'ShowPaletteKind(PaletteKind::InteriorPack);'
}
interior_bulk_as_exterior() {
  change_after "$NAVI_MODES" 'void ShowInteriorBulkChangeNavi() {' \
    'ShowPaletteKind(PaletteKind::InteriorPack);' 'ShowPaletteKind(PaletteKind::ExteriorPack);'
}
floor_parts_as_textures() {
  change_after "$NAVI_MODES" 'void ShowFloorOrCeilingPartsNavi(bool floor) {' \
    'ShowPaletteKind(PaletteKind::Parts);' 'ShowPaletteKind(PaletteKind::Textures);'
}

# The navigation panel left to switch while 視点数値設定 is open (and held once it is closed).
navi_held_without_dialog() {
  change_line tessaline/materials/src/MainWindow_navi_select.cpp 'return easy && easy->isVisible();' \
    'return easy && !easy->isVisible();'
}

ROWS+=(
  "navi.exterior|外装一括変更 puts up the interior bulk change's palette|in_source tessaline exterior_bulk_as_interior"
  "navi.interior|内装一括変更 puts up the exterior bulk change's palette|in_source tessaline interior_bulk_as_exterior"
  "navi.parts|床に置く puts up the texture palette|in_source tessaline floor_parts_as_textures"
  "navi.image|照明と背景 puts up the lights' palette|in_source tessaline lights_and_back_as_lights"
  "navi.check|インテリア診断 starts the daylight check's step|in_source tessaline interior_diagnosis_as_daylight"
  "navi.walk|自動再生 plays only when there is no path to play|in_source tessaline walk_auto_without_path"
  "navi.builder|ビルダーのページ opens the support page's shortcut|in_source tessaline builder_as_support"
  "navi.image_arrange|イメージアレンジ puts up the lights and background palette|in_source tessaline arrangement_as_lights_and_back"
  "navi.held_by_viewpoint_dialog|the panel switches while 視点数値設定 is open|in_source tessaline navi_held_without_dialog"
)

# Escape while a box is being made: the making's mode kept, though the status bar says it ended.
escape_keeps_making() {
  change_after tessaline/shapes/creation/MDL_MAIN_create.cpp 'void Mai_CancelModelCreate(bool clearSelection) {' \
    'QW_UICTL::SetCommandMode(CommandMode::Select);' 'QW_UICTL::SetCommandMode(Shell().CommandMode);'
}

ROWS+=(
  "escape.creation_only|Escape keeps the box's making on, the status bar saying it ended|in_source tessaline escape_keeps_making"
)

# 右90度回転 recorded as a view change, which leaves the model unchanged to the quit: the quit asks
# only whether to end, and the turn is lost.
rotation_as_view() {
  change_line tessaline/parts/src/AlignCommands.cpp \
    'Undo().BeginRecording(3, QStringLiteral("回転"), QStringLiteral("Rotate90Menu_CB"));' \
    'Undo().BeginRecording(6, QStringLiteral("回転"), QStringLiteral("Rotate90Menu_CB"));'
}

ROWS+=(
  "quit_edits.rotate|右90度回転 recorded as a view change: the quit does not ask to save it|in_source tessaline rotation_as_view"
)
