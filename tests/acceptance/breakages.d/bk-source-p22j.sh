# Rows made in the source (see bk-source.sh for in_source and change_line): a part frozen mid-way
# of its motion.

# A part frozen mid-way takes its motion's offset in the display unit as if it were millimetres.
frozen_offset_in_display_unit() {
  change_line platform/kx3d/src/motions.cpp 'const MotionKey k = KeyAt(*m, MotionTime(*m, t));' \
    'MotionKey k = KeyAt(*m, MotionTime(*m, t)); { KxVec3 o; OutV(k.pos, &o); k.pos = Vec3{o.x, o.y, o.z}; }'
}

ROWS+=(
  "menus.motion_frozen_midway_centimetres|a part frozen mid-way takes its motion's offset in centimetres as millimetres|in_source target:kx3d frozen_offset_in_display_unit"
)
