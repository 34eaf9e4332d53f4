# Rows for the mouse wheel caught over the main window, made in the programs' source
# (in_source, change_line).

# A sideways scroll is taken for a turn of the wheel.
wheel_sideways_taken() {
  change_line tessaline/view/src/clsMouseWheel.cpp \
    '(w->modifiers() & Qt::AltModifier) ? angle.x() : 0;' \
    'angle.x();'
}

ROWS+=(
  "menus.wheel_sideways|a sideways scroll zooms the pane under the pointer as the wheel does|in_source tessaline wheel_sideways_taken"
)
