# Rows for the part browser's drag-out, the light name box and the extrusion's outline, made in
# the programs' source (in_source, change_line, change_after).

# The thumbnail dragged out of K3Dパーツを読み込む's browser hands over no file when it is the
# folder's first one.
browser_drag_first_file_lost() {
  change_line tessaline/materials/src/FileSelectForm_modes.cpp \
    'if (w->SelectedIndex >= 0 && w->SelectedIndex < w->FileCount()) {' \
    'if (w->SelectedIndex > 0 && w->SelectedIndex < w->FileCount()) {'
}

ROWS+=(
  "menus.import_part_dragged|the browser's first thumbnail dragged onto the plan hands over no file|in_source tessaline browser_drag_first_file_lost"
)

# 名称変更 in 光源設定: the name box's OK shows the new name in the list but leaves the light's
# entry, which the dialog's OK writes to the model, under the old one.
light_rename_entry_kept() {
  change_line tessaline/lighting/src/Lit_NewForm.cpp \
    's.LightEntries[static_cast<size_t>(s.CurrentLightEntry)].name = name;' \
    's.LightEntries[static_cast<size_t>(s.CurrentLightEntry)].name = resultName_;'
}

ROWS+=(
  "menus.lights_add_rename|名称変更's OK renames the list item but not the light's entry|in_source tessaline light_rename_entry_kept"
)

# 押し出しプロパティ's OK writes the outline the dialog opened with, not the one 断面編集 left.
extrusion_writes_opening_outline() {
  change_after tessaline/shapes/dialogs/Mdl_OutlineForms.cpp 'void Mdl_PullForm::WritePullParameter() {' \
    'reinterpret_cast<const float*>(Shapes().SectionPoints.data())' \
    'reinterpret_cast<const float*>(Shapes().SectionBackup.points.data())'
}

ROWS+=(
  "toolbars.extrusion_section_edited|the extrusion dialog's OK writes the outline it opened with|in_source tessaline extrusion_writes_opening_outline"
)
