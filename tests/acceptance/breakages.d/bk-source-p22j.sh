# Rows made in the source (see bk-source.sh for in_source and change_line): a part frozen mid-way
# of its motion.

# A part frozen mid-way takes its motion's offset in the display unit as if it were millimetres.
frozen_offset_in_display_unit() {
  change_line platform/kx3d/src/engine.cpp 'const Vec3 a = InV(&ap);' \
    'const Vec3 a{ap.x, ap.y, ap.z};'
}

ROWS+=(
  "menus.motion_frozen_midway_centimetres|a part frozen mid-way takes its motion's offset in centimetres as millimetres|in_source target:kx3d frozen_offset_in_display_unit"
)
