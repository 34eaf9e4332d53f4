# A row for the parts' draw types as the views draw them, made in the engine's source
# (in_source, change_line).

# The dialog stores the wire frame on the part, but the views go on drawing its faces.
wire_frame_drawn_solid() {
  change_line platform/kx3d/src/render/renderer.cpp \
    'it.wire = drawType == kWireFrame;' 'it.wire = false;'
}

ROWS+=(
  "menus.draw_type_view|the part given ワイヤフレーム表示 keeps its faces in the views|in_source target:kx3d wire_frame_drawn_solid"
)
