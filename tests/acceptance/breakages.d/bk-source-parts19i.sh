# Rows for the polyhedron's switch that hides the faces seen from behind, made in the programs'
# source (in_source, change_line).

# The renderer reads the switch of no shape: the faces seen from behind are drawn either way.
back_faces_drawn() {
  change_line platform/kx3d/src/render/renderer.cpp \
    'it.backCulled = s.par->backculling != 0;' \
    'it.backCulled = false;'
}

ROWS+=(
  "dxf_roundtrip.back_faces_hidden|裏向き面を表示しない ticked leaves the face seen from behind in the perspective|in_source target:kx3d back_faces_drawn"
)
