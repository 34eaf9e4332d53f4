# Rows for a part motion placed by hand and played again and for the parts shown at the end of a
# walk, made in the programs' source
# (in_source, change_line).

# A motion whose part was placed by hand forgets where it stands: one stopped at its end starts
# from its beginning again instead of running back.
neglected_motion_restarts() {
  change_line platform/kx3d/src/motions.cpp \
    'if (!r.neglected) {' \
    'if (!r.neglected && (r.status = 0) == 0) {'
}

# Every part's display set at once leaves each part as it was: the end of a walk shows nothing
# that was hidden again.
all_parts_display_kept() {
  change_line platform/kx3d/src/parts.cpp \
    'MP(i)->disp = shown;' \
    'MP(i)->disp = each->disp;'
}

ROWS+=(
  "menus.motion_preview_back|a motion stopped at its end and shown there plays forward again on the next プレビュー|in_source target:kx3d neglected_motion_restarts"
  "menus.walk_shows_hidden|the walk's end leaves the parts hidden that were hidden while it began|in_source target:kx3d all_parts_display_kept"
)
