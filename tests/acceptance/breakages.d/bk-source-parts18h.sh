# Rows made in the source (see bk-source.sh for in_source and change_line): what the window's
# own save takes from the model.

REQUESTS=tessaline/channel/src/CommandForm_requests.cpp

# The window's save alone takes away what stands far from the rest before it writes the file.
save_alone_drops_far_parts() {
  change_line "$REQUESTS" 'DBG_UTIL::Trace(QStringLiteral("連携なし保存 開始"));' \
    'DBG_UTIL::Trace(QStringLiteral("連携なし保存 開始")); if (channel::DocumentRequestsTable().DeleteFarPartsAndFarShape) channel::DocumentRequestsTable().DeleteFarPartsAndFarShape();'
}

ROWS+=(
  "dxf_roundtrip.far_room_saved|the save alone takes away the parts that stand far from the rest|in_source tessaline save_alone_drops_far_parts"
)
