# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): starting the program, a new user's first and second start, a failed open, where
# the user's data is kept, the suite's Japanese, the suite as it ships, the palettes' panels, the
# picture arrangement's results, and a dropped part's step.

ENVIRONMENT=tessaline/app/src/MainWindow_env.cpp

# A new user's first window placed 40 pixels from the screen's left edge.
first_start_off_left() {
  change_after "$ENVIRONMENT" 'const bool firstStart =' \
    'QStringLiteral("MainWindowLeft"), 0);' 'QStringLiteral("MainWindowLeft"), 40);'
}

# A new user's first window given the height of a 480-line screen on any screen.
first_start_short() {
  change_after "$ENVIRONMENT" 'const bool firstStart =' \
    'screen.height() >= 600 ? 600 : 480);' 'screen.height() >= 600 ? 480 : 480);'
}

# A new user's first window 1024 pixels wide on a screen of at least 800.
first_start_wide() {
  change_after "$ENVIRONMENT" 'const bool firstStart =' \
    'screen.width() >= 800 ? 800 : 640);' 'screen.width() >= 800 ? 1024 : 640);'
}

# The window's height stored on quitting 50 pixels more than it is.
stored_height_grown() {
  change_line tessaline/app/src/MainWindow_quit.cpp \
    'Kxi_RegSetValueLong(key, "MainWindowHeight", height);' \
    'Kxi_RegSetValueLong(key, "MainWindowHeight", height + 50);'
}

# A handed-over model opened with the scene's lights left off: the panes draw it dark.
handed_over_unlit() {
  change_line tessaline/documents/src/OpenDocument.cpp 'step([] { Kxi_TurnLights(1); });' \
    'step([] { Kxi_TurnLights(0); });'
}

# A refused load keeps the scene it replaced: no empty document after a failed open.
failed_open_keeps_scene() {
  change_after tessaline/channel/src/CommandForm_requests.cpp 'if (!loaded) {' \
    'if (channel::DocumentRequestsTable().FileNew)' 'if (false && channel::DocumentRequestsTable().FileNew)'
}

ROWS+=(
  "start.sample_window|a handed-over model opened with the lights off|in_source tessaline handed_over_unlit"
  "start.first_start|a new user's first window placed 40 pixels from the left edge|in_source tessaline first_start_off_left"
  "failed_open.menu|a refused load keeps the sample room|in_source tessaline failed_open_keeps_scene"
  "failed_open.hand_off|a refused load keeps the sample room|in_source tessaline failed_open_keeps_scene"
  "first_start_more.window_size|a new user's first window 480 pixels high on any screen|in_source tessaline first_start_short"
  "first_start_more.first_size|a new user's first window 1024 pixels wide on a large screen|in_source tessaline first_start_wide"
  "first_start_more.second_start|the window's height stored 50 pixels more than it is on quitting|in_source tessaline stored_height_grown"
)

# Where the user's data and the shipped library are kept, and the suite's Japanese.

# A file of the program folder written where it is even when the folder is not the user's.
user_store_unused() {
  change_line tessaline/shell/src/UserStore.cpp \
    'return store.isEmpty() ? QString() : QDir::cleanPath(store + path.mid(base.size()));' \
    'return !store.isEmpty() ? QString() : QDir::cleanPath(store + path.mid(base.size()));'
}

# A model's comment read as Latin-1.
comment_latin1() {
  change_line tessaline/channel/src/CommandForm_requests.cpp 'comment = QString::fromUtf8(buf);' \
    'comment = QString::fromLatin1(buf);'
}

# A cell's caption made from its file name's extension in place of the name before it.
caption_extension() {
  change_line tessaline/materials/src/PaletteItems.cpp \
    'QString caption = usedColours ? name : name.left(std::max<int>(0, int(name.size()) - 4));' \
    'QString caption = usedColours ? name : name.right(3);'
}

ROWS+=(
  "userdata.installed_suite|the program folder's files written where they are in a shared suite|in_source tessaline user_store_unused"
  "japanese.sample_comment|a model's comment read as Latin-1|in_source tessaline comment_latin1"
  "japanese.texture_captions|a cell's caption made from its file name's extension|in_source tessaline caption_extension"
)

# The suite as it ships: the rendering client's log, mail's archive, the programs not brought,
# the helpers by hand.

# The rendering client's log written into the folder it was started in.
render_log_in_cwd() {
  change_line rendrix/src/log.cpp 'return platform::JoinPath(platform::TempDir(), "rendrix.log");' \
    'return "rendrix.log";'
}

# A SketchUp import without its reader told as any failed import: the missing program unnamed.
skp_missing_reader_unnamed() {
  change_line tessaline/documents/src/Imports.cpp 'if (r == kSkpNoPackage)' 'if (r != kSkpNoPackage)'
}

# The part preview started without its arguments exits 0, as if it had done its work.
preview_alone_succeeds() {
  change_after corelink/src/preview_main.cpp 'Tessaline starts this program for its part previews' \
    'return 2;' 'return 0;'
}

ROWS+=(
  "shipped.render_while_editing|the rendering client's log written into the folder it was started in|in_source rendrix render_log_in_cwd"
  "shipped.missing_programs|a SketchUp import without its reader does not name the missing program|in_source tessaline skp_missing_reader_unnamed"
  "shipped.helpers_by_hand|the part preview started alone exits 0|in_source corelink_preview preview_alone_succeeds"
)

# The palettes' panels, the picture arrangement's results, a dropped part's step.

# The colour panel's eyedropper 8 pixels high.
eyedropper_flat() {
  change_line tessaline/app/src/controls/MainWindow_palettes.cpp \
    'Move(c.WebExecCmd(0), 84, 67, 38, 38);' 'Move(c.WebExecCmd(0), 84, 67, 38, 8);'
}

# Each cell's caption put under the one before, where the caption runs on under its neighbour.
caption_lowered() {
  change_line tessaline/materials/src/PaletteItems.cpp 'label.raise();' 'label.lower();'
}

# 視点数値設定's 画角 read from the field 傾き.
easy_fov_from_bank() {
  change_line tessaline/parts/src/Viw_EasyForm.cpp \
    'const float fov = Check(ViewDataText(4), fov_, 0, 140, kCheckFormat);' \
    'const float fov = Check(ViewDataText(5), fov_, 0, 140, kCheckFormat);'
}

# 色鉛筆 arranging the picture as 絵の具 does.
pencil_as_paints() {
  change_line tessaline/output/src/ArrangePaletteControl.cpp \
    '"PAINTS", "COLORPENCIL", "STIPPLE"' '"PAINTS", "PAINTS", "STIPPLE"'
}

# The arranged picture saved as a bitmap written as a PNG.
bitmap_saved_as_png() {
  change_line tessaline/output/src/ILPreviewDialog.cpp '} else if (ext == u".png") {' \
    '} else if (ext == u".png" || ext == u".bmp") {'
}

# A dropped part's step given up instead of kept: the drop is no step to undo.
drop_step_given_up() {
  change_line tessaline/dragdrop/src/DragParts.cpp 'Undo().EndRecording();' 'Undo().CancelRecording();'
}

# The arrangement's effect buttons each set 12 pixels further right than the one above.
effects_stepped() {
  change_line tessaline/output/src/ArrangePaletteControl.cpp '{152, 24 + 28 * i, 88, 26}' \
    '{152 + 12 * i, 24 + 28 * i, 88, 26}'
}

# The contrast slider named as the brightness slider.
contrast_named_brightness() {
  change_line tessaline/output/src/ArrangePaletteControl.cpp \
    'QStringLiteral("コントラスト")));' 'QStringLiteral("明るさ")));'
}

# The parts panel's 人気順に表示 caption set 20 pixels below its box.
parts_sort_caption_low() {
  change_line tessaline/app/src/MainWindow_runtime.cpp \
    '"PopularitySortSubLabelPrt", 24, 69, 80, 15' '"PopularitySortSubLabelPrt", 24, 89, 80, 15'
}

# The colour list's buttons given their greyed pictures when they are on, and the header's face
# when they are off.
colour_buttons_faces_swapped() {
  change_line tessaline/materials/src/PaletteItemHelpers.cpp \
    'b.setPixmap(on[size_t(i)] ? QPixmap()' 'b.setPixmap(!on[size_t(i)] ? QPixmap()'
}

ROWS+=(
  "panel_names.eyedroppers|the colour panel's eyedropper 8 pixels high|in_source tessaline eyedropper_flat"
  "panel_names.arrangement_effects|the effect buttons each set 12 pixels right of the one above|in_source tessaline effects_stepped"
  "panel_names.parts_boxes|the parts panel's 人気順に表示 caption 20 pixels below its box|in_source tessaline parts_sort_caption_low"
  "panel_names.buttons_drawn|the colour list's buttons drawn greyed when on and by the header when off|in_source tessaline colour_buttons_faces_swapped"
  "panel_names.texture_panel_drawn|each cell's caption put under the one before|in_source tessaline caption_lowered"
  "panel_names.arrangement_names|the contrast slider named as the brightness slider|in_source tessaline contrast_named_brightness"
  "panel_names.viewpoint_fields|視点数値設定's 画角 read from the field 傾き|in_source tessaline easy_fov_from_bank"
  "companion_results.arrangement_effects|色鉛筆 arranges the picture as 絵の具 does|in_source tessaline pencil_as_paints"
  "companion_results.result_buttons|画像を保存's bitmap written as a PNG|in_source tessaline bitmap_saved_as_png"
  "flaky.drop_question_first_click|a dropped part's undo step given up|in_source tessaline drop_step_given_up"
)
