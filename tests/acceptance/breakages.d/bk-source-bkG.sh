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

ROWS+=(
  "companions_more.render_settings_fields|the rendering settings handed the perspective's size turned (height as width)|in_source tessaline render_size_turned"
)
