# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the companions' results as they reach the model, and the rendering and phone
# services' uploads.

CURTAIN=tessaline/documents/src/CurtainWizard.cpp

# The curtain made for the selected window left where its part file puts it, not moved to the
# window.
curtain_left_unplaced() {
  change_line "$CURTAIN" '        PlaceOnWindow(part, frame);' '        if (false) PlaceOnWindow(part, frame);'
}

# The curtain put into the model without an undo step of its own: 元に戻す takes back the step
# before it.
curtain_without_undo_step() {
  change_line "$CURTAIN" 'Undo().BeginRecording(21, QStringLiteral("カーテン配置"),' \
    'if (false) Undo().BeginRecording(21, QStringLiteral("カーテン配置"),'
}

# A plug-in's result (the polygon's part, the text's part) put into the model without an undo
# step of its own.
plugin_result_without_undo_step() {
  change_line tessaline/documents/src/Wizards.cpp 'Undo().BeginRecording(26, QStringLiteral("形状作成"),' \
    'if (false) Undo().BeginRecording(26, QStringLiteral("形状作成"),'
}

ROWS+=(
  "companions_more.curtain_into_model|the curtain made for the selected window left where its file puts it|in_source tessaline curtain_left_unplaced"
  "companions_more.curtain_into_model|the curtain put into the model without an undo step|in_source tessaline curtain_without_undo_step"
  "companions_more.curtain_on_window|the curtain put into the model without an undo step|in_source tessaline curtain_without_undo_step"
  "companions_more.polygon_into_model|the polygon's part put into the model without an undo step|in_source tessaline plugin_result_without_undo_step"
  "companions_more.text_letters|the text's part put into the model without an undo step|in_source tessaline plugin_result_without_undo_step"
)

# The rendering settings handed the perspective pane's size the wrong way round (its height as
# the width).
render_size_turned() {
  change_line tessaline/documents/src/OutsidePrograms.cpp \
    'if (ShowRenderSettings(info.RenderType == 1 ? 1 : 0, width, height, roof,' \
    'if (ShowRenderSettings(info.RenderType == 1 ? 1 : 0, height, width, roof,'
}

# The polygon plug-in's drawing takes keys held with Alt as its own: Alt+Escape drops the polygon
# being entered, Alt+Enter closes it.
polygon_alt_keys_taken() {
  change_line plugins/polyplug/src/CPolyplugView.cpp \
    'return (e.modifiers() & Qt::AltModifier) || e.key() == Qt::Key_F10;' \
    'return e.key() == Qt::Key_F10;'
}

ROWS+=(
  "companions_more.render_settings_fields|the rendering settings handed the perspective's size turned (height as width)|in_source tessaline render_size_turned"
  "companions_more.polygon_keys_held_back|the polygon plug-in takes keys held with Alt as its own|in_source polyplug polygon_alt_keys_taken"
)

# The rendering's scene written from a camera a metre above the perspective's eye.
render_camera_raised() {
  change_line tessaline/documents/src/OutsidePrograms.cpp \
    'if (index > 0 && view.Read(1, index - 1))' \
    'if (index >= 0 && view.Read(0, 0) && (view.eye.z += 1000) > 0)'
}

# in_source for the phone converter: the converter built with the line changed put where the main
# program's smartphone export starts it, the copy's COLEXPORT folder (beside the export's host,
# which the program folder's link leads to). The converter loads its archive library at run time
# from beside the breakage build's programs, where the build of its upload tests puts it.
in_source_phone() {
  local copy=$1 patch=$2
  in_source "$copy" colexport "$patch" || return 1
  local build=${TL_BREAKAGE_BUILD:-$TL_BREAKAGE_TREE/build-breakage}
  ninja -C "$build" -j "${TL_BREAKAGE_JOBS:-4}" colexport_upload_tests >>"$build/breakage.log" 2>&1 ||
    { tail -20 "$build/breakage.log" >&2; return 1; }
  rm -f "$copy/bin/COLEXPORT/colexport"
  cp -p "$copy/bin/colexport" "$copy/bin/COLEXPORT/colexport"
}

# The phone converter's upload sends the registrant as the data's name.
upload_title_as_registrant() {
  change_after colexport/service/src/ServiceClient.cpp 'r.AddParam("mode", "upload");' \
    'r.AddParam("title", Wire(dataName));' \
    'r.AddParam("title", Wire(dataName.empty() ? dataName : registrant));'
}

ROWS+=(
  "companions_more.rendering_client|the rendering's scene written from a camera a metre above the perspective's eye|in_source tessaline render_camera_raised"
  "toolbars.main_high_quality|the rendering's scene written from a camera a metre above the perspective's eye|in_source tessaline render_camera_raised"
  "companions_more.smartphone_export|the phone converter's upload names the data by its registrant|in_source_phone upload_title_as_registrant"
)

# The curtain wizard started from the menu told a window is handed to it whether or not one is
# selected.
curtain_wizard_told_a_window() {
  change_line "$CURTAIN" 's.windowPart > 0 ? "1" : "0"' 's.windowPart != 0 ? "1" : "0"'
}

ROWS+=(
  "companions.curtain_wizard|the curtain wizard told a window is handed to it with none selected|in_source tessaline curtain_wizard_told_a_window"
)

# The model's picture, which heads the file the phone converter reads (its thumbnail), taken of
# the plan's pane instead of the perspective being drawn for it.
save_picture_of_plan() {
  change_line tessaline/documents/src/SaveDocument.cpp \
    'QW_MAIN::SaveViewImageToFile(3, rendered, 0, 0, 0);' 'QW_MAIN::SaveViewImageToFile(0, rendered, 0, 0, 0);'
}

ROWS+=(
  "companions_more.smartphone_export|the model's picture heading the converter's file taken of the plan's pane, not the perspective|in_source tessaline save_picture_of_plan"
)

# The phone converter's package gives the model's extent its lowest corner as its highest.
extent_without_size() {
  change_line colexport/convert/src/SceneConverter.cpp 'e->GetPartsBoundary(0, 1, &smax);' \
    'e->GetPartsBoundary(0, 0, &smax);'
}

ROWS+=(
  "companions_more.smartphone_export|the phone converter's package gives the model's extent no size|in_source_phone extent_without_size"
)
