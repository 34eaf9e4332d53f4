# Rows for a part motion placed by hand and played again, made in the programs' source
# (in_source, change_line).

# A motion whose part was placed by hand forgets where it stands: one stopped at its end starts
# from its beginning again instead of running back.
neglected_motion_restarts() {
  change_line platform/kx3d/src/motions.cpp \
    'if (!r.neglected) {' \
    'if (!r.neglected && (r.status = 0) == 0) {'
}

ROWS+=(
  "menus.motion_preview_back|a motion stopped at its end and shown there plays forward again on the next プレビュー|in_source target:kx3d neglected_motion_restarts"
)
