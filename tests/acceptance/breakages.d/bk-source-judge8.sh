# Rows made in the source (see bk-source.sh for in_source and change_line): the outputs against
# the views and the model they claim: the CAD drawings and the name their dialog proposes, the
# range prints, the videos, the mailed model, the rendering file and the rendering client's picture.

CAD_EXPORT=tessaline/documents/src/OutsidePrograms.cpp
CAD_WRITER=tessaline/output/src/QW_PRINT_cad.cpp

# An elevation chosen for the CAD drawing drawn from the opposite side (the menu still names it).
cad_elevation_from() {
  change_line "$CAD_WRITER" 'MapElevation(viewKind, MainWindow::GetDirection(), code, dimensionView);' \
    "MapElevation(viewKind == $1 ? $2 : viewKind, MainWindow::GetDirection(), code, dimensionView);"
}
cad_east_from_west() { cad_elevation_from 1 2; }
cad_south_from_north() { cad_elevation_from 3 4; }

# The CAD dialog proposes the model's name in the home folder, not in the documents folder.
cad_proposed_in_home() {
  change_line "$CAD_EXPORT" 'folder = Shell().PersonalDir;' 'folder = QDir::homePath();'
}

# The question before a drawing is replaced takes いいえ for はい and はい for いいえ.
cad_replace_answers_swapped() {
  change_line "$CAD_EXPORT" 'QStringLiteral("確認")) != platform::IDNO;' \
    'QStringLiteral("確認")) == platform::IDNO;'
}

ROWS+=(
  "outputs_table.cad_views_proposed|the east elevation drawn from the west|in_source tessaline cad_east_from_west"
  "outputs_table.cad_views_proposed|the CAD dialog proposes the model's name in the home folder|in_source tessaline cad_proposed_in_home"
  "outputs_table.cad_views_proposed|the replace question's いいえ replaces and its はい keeps|in_source tessaline cad_replace_answers_swapped"
  "outputs_table.cad_elevations_dxf|the east elevation drawn from the west|in_source tessaline cad_east_from_west"
  "outputs_table.cad_elevations_dxf|the south elevation drawn from the north|in_source tessaline cad_south_from_north"
)

# The range's print view turned a quarter: the camera looks along the near line drawn across the
# room instead of across the range.
range_print_turned() {
  change_line tessaline/output/src/QW_PRINT_wire.cpp '    state.direction = view.direction;' \
    '    state.direction = KxVec3{view.direction.y, -view.direction.x, view.direction.z};'
}

ROWS+=(
  "outputs_table.print_range_settings|the range printed looking along its near line, not across the range|in_source tessaline range_print_turned"
  "outputs_table.print_range_elevation|the range printed looking along its near line, not across the range|in_source tessaline range_print_turned"
)

# 動画ファイル出力: the frames drawn from the walk's end back to its start.
video_frames_reversed() {
  change_line tessaline/animation/src/VideoOutput.cpp \
    'const double t = job.Start + static_cast<double>(i) / job.FramesPerSecond;' \
    'const double t = job.End - static_cast<double>(i) / job.FramesPerSecond;'
}

ROWS+=(
  "outputs_more.video_avi|the video's frames drawn from the walk's end back to its start|in_source tessaline video_frames_reversed"
  "outputs_more.video_wmv|the video's frames drawn from the walk's end back to its start|in_source tessaline video_frames_reversed"
  "palette_controls.walk_video_button|the video's frames drawn from the walk's end back to its start|in_source tessaline video_frames_reversed"
)

# The range's print picture drawn with its extent alone: the range's camera never applied, so
# the picture is taken from wherever the perspective's camera stands.
range_camera_dropped() {
  change_line tessaline/output/src/QW_PRINT_wire.cpp 'state.mask |= kExtentGroup;' \
    'state.mask = kExtentGroup;'
}

ROWS+=(
  "outputs_table.print_range_settings|the range's print picture taken from the perspective's camera, not the range's|in_source tessaline range_camera_dropped"
)

# メール送信 attaches the model's file as last saved, not the model being edited.
mail_attaches_saved_file() {
  change_line tessaline/documents/src/SendMailForm.cpp \
    'if (!Mai_SaveTempQwmFile(model, false, kSaveTemp)) {' \
    'if (!QFile::copy(Shell().FilePath, model)) {'
}

ROWS+=(
  "outputs_table.mail_program|the mail attaches the model's file as last saved, not the model being edited|in_source tessaline mail_attaches_saved_file"
)

# レンダリング用ファイル出力 writes the scene of the level's first part, not of the level.
scene_of_first_part() {
  change_line tessaline/documents/src/RenderingFile.cpp \
    'if (Kxi_RaytraceFileOut(level, QFile::encodeName(path).constData(), view::PaneWidth(3),' \
    'if (Kxi_RaytraceFileOut(Kxi_GetChildPartsIndex(level, 0), QFile::encodeName(path).constData(), view::PaneWidth(3),'
}

ROWS+=(
  "outputs_table.rendering_file|the scene written of the level's first part, not of the level|in_source tessaline scene_of_first_part"
)

# レンダリング用ファイル出力: the scene's picture given half the perspective pane's height (the
# width of the start's size, which the renderer is told, is not what the file carries).
scene_half_height() {
  change_line tessaline/documents/src/RenderingFile.cpp \
    '                                view::PaneHeight(3)) == 0) {' \
    '                                view::PaneHeight(3) / 2) == 0) {'
}

ROWS+=(
  "outputs_table.rendering_file|the scene's picture given half the perspective pane's height|in_source tessaline scene_half_height"
)

# The rendering client's イメージ保存 writes a JPEG under a bitmap's name and a bitmap under a
# JPEG's.
client_save_kinds_swapped() {
  change_line rendrix/src/CMainFrame.cpp \
    'const bool written = ext == "jpg" || ext == "jpeg" ? WritePictureJpeg(doc_.bitmap, path)' \
    'const bool written = ext != "jpg" && ext != "jpeg" ? WritePictureJpeg(doc_.bitmap, path)'
}

ROWS+=(
  "outputs_more.rendered_picture_saved|the client's イメージ保存 writes a JPEG under a .bmp name, a bitmap under a .jpg one|in_source rendrix client_save_kinds_swapped"
)

# The JW_CAD drawing of the east elevation drawn from the west (the DXF one as it should be).
jwcad_east_from_west() {
  change_line "$CAD_WRITER" 'MapElevation(viewKind, MainWindow::GetDirection(), code, dimensionView);' \
    'MapElevation(dxf || viewKind != 1 ? viewKind : 2, MainWindow::GetDirection(), code, dimensionView);'
}

ROWS+=(
  "outputs_table.cad_elevations_jwcad|the JW_CAD east elevation drawn from the west|in_source tessaline jwcad_east_from_west"
)
