# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the failed SketchUp import, the palettes' panels and tabs, the exterior walk's
# turn and the house's drop ranges.

IMPORTS=tessaline/documents/src/Imports.cpp

# A SketchUp import that fails marks the model changed: the quit then asks to save it.
skp_failure_marks_modified() {
  change_after "$IMPORTS" 'int32_t OpenSkpFile(const QString& path, int32_t parent) {' \
    'Kxi_DeleteParts(part);' 'Kxi_DeleteParts(part); MarkModified();'
}

# A SketchUp import that fails leaves the empty part it made for the drawing in the model.
skp_failure_keeps_part() {
  change_after "$IMPORTS" 'int32_t OpenSkpFile(const QString& path, int32_t parent) {' \
    'Kxi_DeleteParts(part);' '(void)part;'
}

ROWS+=(
  "shipped.missing_programs|a failed SketchUp import marks the model changed|in_source tessaline skp_failure_marks_modified"
  "shipped.missing_programs|a failed SketchUp import leaves an empty part in the model|in_source tessaline skp_failure_keeps_part"
)

# The palettes' panels drawn as they are read.

# The colour header given the parts header's picture: its caption stands in the band under the
# colour panel's controls.
colour_header_as_parts() {
  change_line tessaline/app/src/controls/MainWindow_palettes.cpp \
    'c.ColPalImage->setPixmap(QW_MAIN::LoadUiPicture(Path("bitmap/colpal.bmp")));' \
    'c.ColPalImage->setPixmap(QW_MAIN::LoadUiPicture(Path("bitmap/partpal.bmp")));'
}

# The interior bulk change's palette drawn on the exterior one's panel, which has no captions
# for its options.
interior_pack_panel_as_exterior() {
  change_line tessaline/materials/src/MainWindow_navi.cpp \
    ': type == PaletteKind::InteriorPack ? QStringLiteral("bitmap/palpackinmt.bmp")' \
    ': type == PaletteKind::InteriorPack ? QStringLiteral("bitmap/palpackexmt.bmp")'
}

# A slider's description read from the other end of its range: the thumb at the left end tells
# the last value, a step right tells the value a step left.
slider_told_backwards() {
  change_after tessaline/ui/src/SliderControl.cpp 'void SliderControl::UpdateThumb() {' \
    'SetToolTipText(ValueText(value_));' 'SetToolTipText(ValueText(min_ + max_ - value_));'
}

ROWS+=(
  "panel_names.headers_uncut|the colour header given the parts header's picture, its caption in the band|in_source tessaline colour_header_as_parts"
  "panel_names.navi_panels_drawn|the interior bulk change drawn on the exterior one's panel|in_source tessaline interior_pack_panel_as_exterior"
  "panel_names.arrangement_names|each slider's description read from the other end of its range|in_source tessaline slider_told_backwards"
)

# The palette kinds' tabs and the search beside the data center.

# The texture kind's tab showing the colour palette.
texture_tab_shows_colours() {
  change_after tessaline/materials/src/PaletteTabs.cpp 'void TabStrip1_Click(int16_t Index) {' \
    'SelectPaletteMode(PaletteRequestOfNumber(Index));' \
    'SelectPaletteMode(PaletteRequestOfNumber(Index == 2 ? 3 : Index));'
}

# The search that asks the data center too writes the data center's list over the one found on
# the machine.
local_results_overwritten() {
  change_line tessaline/ui/src/SRCH_MAIN.cpp \
    'WriteList(UserCopyOf(s.folder + QStringLiteral("SEARCH_DC.DAT")), net);' 'WriteList(list, net);'
}

ROWS+=(
  "palettes_more.kind_tabs|the texture kind's tab shows the colour palette|in_source tessaline texture_tab_shows_colours"
  "palettes_more.data_center_search|the data center's list written over the one found on the machine|in_source tessaline local_results_overwritten"
)

# The exterior walk's 停止 turning the camera on at the hand-turn's speed instead of holding it.
exterior_stop_hurries() {
  change_line tessaline/animation/src/WalkExterior.cpp \
    'Mai_ControlExteriorTurn(5);' 'Mai_ControlExteriorTurn(3);'
}

ROWS+=(
  "palette_controls.exterior_turn|外観を回る's 停止 turns on at the hand-turn's speed instead of holding the camera|in_source tessaline exterior_stop_hurries"
)

# The range menu's 家全体 widening the last drop to the dropped wall's room only.
house_range_as_room() {
  change_after tessaline/materials/src/DropRange.cpp 'void ExpandDropMaterialRange(int16_t item) {' \
    'MaterialDrag().ExpandMaterial(range);' 'MaterialDrag().ExpandMaterial(range == 1 ? 2 : range);'
}

ROWS+=(
  "floorplan_house.texture_range_house|the range menu's 家全体 widens the drop to the room's walls only|in_source tessaline house_range_as_room"
  "floorplan_house.colour_range_house|the range menu's 家全体 widens the drop to the room's walls only|in_source tessaline house_range_as_room"
)
