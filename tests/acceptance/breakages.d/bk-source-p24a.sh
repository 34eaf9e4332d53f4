# Rows for the modifier keys held together, made in the programs' source (in_source,
# change_line).

# The main window's key handler takes a modifier key's state as the event carries it: the Alt
# that completes Ctrl+Shift+Alt comes with Ctrl+Shift only, and バージョン情報 shows its box.
modifier_key_state_as_carried() {
  change_line tessaline/view/src/MainWindowKeys.cpp \
    'const int16_t shift = rt::KeyShiftBits(*e);' \
    'const int16_t shift = rt::ShiftBits(e->modifiers());'
}

ROWS+=(
  "menus.developer_keys_held|the main window counts a modifier key as held only after its own press|in_source tessaline modifier_key_state_as_carried"
)
