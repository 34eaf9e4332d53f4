# A row for the motion editor's choice of the part while the motion plays, made in the main
# program's source (in_source, change_line).

# The part's choice leaves the playing motion running: closed without a choice, no part is left
# for プレビュー to stop it by.
motion_left_playing() {
  change_line tessaline/animation/src/ScheduleForm_motion.cpp \
    'PreviewCmd_Click(); // the part being left' '(void)0; // the part being left'
}

ROWS+=(
  "menus.motion_preview_left|the part left through ... keeps its motion playing|in_source tessaline motion_left_playing"
)

# The part left through ... stays where the grid showed a frame of its motion: read, not put back.
frame_left_standing() {
  change_line tessaline/animation/src/ScheduleForm_motion.cpp \
    'LastResult = PlaceEditPart(BaseOffset.Position, BaseOffset.Rotation, BaseOffset.Size);' \
    'LastResult = Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation, &BaseOffset.Size);'
}

ROWS+=(
  "menus.motion_frame_left|the part left through ... keeps the place of the frame the grid showed|in_source tessaline frame_left_standing"
)
