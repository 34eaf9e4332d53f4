# Rows for the view-whole command while flying, made in the programs' source (in_source,
# change_line).

# The fitted camera read for the eye-height slider goes into the step back's camera, so
# 少し前の視点に戻す keeps the fitted view.
fit_overwrites_step_back() {
  change_line tessaline/view/src/ViewCommands.cpp \
    'FollowEyeHeightSlider(VIW_MAIN::ReadCamera().Eye.z);' \
    'FollowEyeHeightSlider((VIW_MAIN::ReadDragStartView(), View().DragStartView).Eye.z);'
}

ROWS+=(
  "palette_controls.walk_step_back_after_fit|the framed camera is kept for the step back|in_source tessaline fit_overwrites_step_back"
)
