# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the walk palette's control pad, its held transport buttons, the automatic copy
# and the two faults flaky.py keeps from coming back.

WALK_PALETTE=tessaline/animation/src/WalkPalette.cpp
WALK_TICK=tessaline/animation/src/WalkTick.cpp

# The pad's forward zone walking back, its picture still showing forward.
pad_forward_walks_back() {
  change_line "$WALK_PALETTE" 'return {2, "walkjoy1.bmp"};' 'return {3, "walkjoy1.bmp"};'
}

# The pad walking by three quarters of the walking speed's step.
pad_short_step() {
  change_line "$WALK_TICK" 'WalkCodeStep(Animation().WalkPadCode, Animation().WalkCtlClass.WalkingSpeed);' \
    'WalkCodeStep(Animation().WalkPadCode, Animation().WalkCtlClass.WalkingSpeed * 0.75f);'
}

ROWS+=(
  "walk_controls.pad|the pad's forward zone walks back|in_source tessaline pad_forward_walks_back"
  "walk_controls.pad|the pad walks three quarters of the walking speed's step|in_source tessaline pad_short_step"
)

WALK_PATHS=tessaline/animation/src/WalkPaths.cpp

# 早送り held playing the path backwards, as 巻き戻し does.
cue_held_rewinds() {
  change_line "$WALK_PATHS" '        BeginTransport(1);' '        BeginTransport(2);'
}

# 巻き戻し held playing the path forwards, as 早送り does.
rewind_held_cues() {
  change_line "$WALK_PATHS" '        BeginTransport(2);' '        BeginTransport(1);'
}

# A held transport button starting a playback that stands still: no tick moves it on.
held_playback_still() {
  change_after "$WALK_PATHS" 'void BeginTransport(int16_t mode) {' \
    'Animation().PlayPauseMode = true;' 'Animation().PlayPauseMode = false;'
}

ROWS+=(
  "walk_controls.cue_held|早送り held plays the path backwards|in_source tessaline cue_held_rewinds"
  "walk_controls.cue_held|a held transport button's playback stands still|in_source tessaline held_playback_still"
  "walk_controls.rewind_held|巻き戻し held plays the path forwards|in_source tessaline rewind_held_cues"
  "walk_controls.rewind_held|a held transport button's playback stands still|in_source tessaline held_playback_still"
)

# The automatic copy written of the model's first part only, not of the whole model.
autosave_first_part() {
  change_line tessaline/documents/src/AutoSave.cpp 'r = Kxi_SaveFile(0, file.constData(),' \
    'r = Kxi_SaveFile(Kxi_GetChildPartsIndex(0, 0), file.constData(),'
}

ROWS+=(
  "autosave.idle_minute|the automatic copy holds the model's first part only|in_source tessaline autosave_first_part"
)

# The window's key preview taking a key held with Alt as its own before the menu bar sees it:
# the menus' access keys open nothing.
alt_keys_kept_from_menus() {
  change_after tessaline/view/src/MainWindowKeys.cpp 'if (type == QEvent::ShortcutOverride) {' \
    'return false;' 'return e->modifiers() == Qt::AltModifier && (e->accept(), true);'
}

ROWS+=(
  "flaky.alt_f_after_box|the window's keys take Alt+F before the menu bar does|in_source tessaline alt_keys_kept_from_menus"
)

# A part's drop leaving the panes drawn unshaded while シェーディング表示 stays ticked.
drop_leaves_wireframe() {
  change_line tessaline/dragdrop/src/DragParts.cpp \
    'QueryMissingTextures();' 'QueryMissingTextures(), Kxi_SetShadingMode(0);'
}

ROWS+=(
  "flaky.window_drop_shading|a part's drop leaves the panes unshaded, シェーディング表示 ticked|in_source tessaline drop_leaves_wireframe"
)
