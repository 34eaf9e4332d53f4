# Rows made in the source (see bk-source.sh for in_source and change_line): an item of each
# palette kind doing the wrong thing to the model or the view.

MATERIAL_DROPS=tessaline/dragdrop/src/MaterialDrops.cpp

# パーツ: the part dropped keeps the place it had before the drop.
part_place_dropped() {
  change_line tessaline/dragdrop/src/DropPosition.cpp \
    'KxVec3 kn = QW_UTIL::ToKx(n), krot' 'KxVec3 kn = QW_UTIL::ToKx(p), krot'
}

# テクスチャ: the texture laid on the whole part dropped on, not on the surface under the pointer.
texture_on_whole_part() {
  change_line "$MATERIAL_DROPS" 'int32_t kind = TargetKindFromSelection();' 'int32_t kind = TargetKindFromSelection() * 0;'
}

# カラー: the colour given to the shape after the one dropped on.
colour_on_next_shape() {
  change_line "$MATERIAL_DROPS" 'Kxi_SetShapeColor(sel.ShapeModel, sel.ShapeNumber, color);' \
    'Kxi_SetShapeColor(sel.ShapeModel, sel.ShapeNumber + 1, color);'
}

# ウォーク: the playback, once it has run off the path's end, puts the view at its start.
playback_ends_at_start() {
  change_line tessaline/animation/src/WalkPaths.cpp \
    'Kxi_GetViewByTime(Animation().PlayPathIndex, e < 0 ? 0 : Animation().PathTotalTime,' \
    'Kxi_GetViewByTime(Animation().PlayPathIndex, e < 0 ? 0 : 0.0,'
}

ROWS+=(
  "palette_kinds.part_dropped|the part dropped keeps the place it had|in_source tessaline part_place_dropped"
  "palette_kinds.texture_dropped|the texture laid on the whole part dropped on|in_source tessaline texture_on_whole_part"
  "palette_kinds.colour_dropped|the colour given to the shape after the one dropped on|in_source tessaline colour_on_next_shape"
  "palette_kinds.walk_played|the playback, run off the path's end, puts the view at its start|in_source tessaline playback_ends_at_start"
)

# The picture arrangement's result saved: only the first half of the picture's file written.
result_saved_half() {
  change_line tessaline/output/src/ILPreviewDialog.cpp \
    '!platform::WriteFileAtomic(Utf8(path), data))' \
    '!platform::WriteFileAtomic(Utf8(path), data.substr(0, data.size() / 2)))'
}

ROWS+=(
  "companions_judged.result_saved|the arrangement's result saved as the first half of its file|in_source tessaline result_saved_half"
)

# 照明と背景: the dropped item's preset read and its undo recorded, but not applied to the scene.
preset_not_applied() {
  change_line tessaline/dragdrop/src/PackDrops.cpp 'Preset().apply(false, 0);' \
    'if (false) Preset().apply(false, 0);'
}

ROWS+=(
  "companions_judged.evening_preset|the lights-and-background preset read but not applied|in_source tessaline preset_not_applied"
)

# The arrangement's result printed upside down.
result_printed_flipped() {
  change_line tessaline/output/src/ILPreviewDialog.cpp 'const QImage image(imagePath_);' \
    'const QImage image(QImage(imagePath_).mirrored());'
}

ROWS+=(
  "companions_judged.result_printed|the arrangement's result printed upside down|in_source tessaline result_printed_flipped"
)
