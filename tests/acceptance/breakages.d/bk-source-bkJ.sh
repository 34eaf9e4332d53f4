# Rows for the failed open, each made in the programs' source
# (in_source, change_line, change_after).

# A refused load names the document untitled and leaves the scene it was to replace.
failed_open_scene_kept() {
  change_after tessaline/channel/src/CommandForm_requests.cpp 'if (!loaded) {' \
    'channel::DocumentRequestsTable().FileNew(false);' 'SetFilePath(QString());'
}

ROWS+=(
  "failed_open.menu|a refused load names the document untitled and keeps the sample room's scene|in_source tessaline failed_open_scene_kept"
  "failed_open.hand_off|a refused load names the document untitled and keeps the sample room's scene|in_source tessaline failed_open_scene_kept"
)
