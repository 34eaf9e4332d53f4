# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-bkG.sh for
# in_source_phone): the phone converter's scene lights.

# The scene lights counted up to the light set's number by index again: a light made after a
# deleted one is left out of the package.
scene_lights_by_count() {
  change_line colexport/convert/src/LightsAndCameras.cpp \
    'for (int i = e->GetTopLightIndex(walked); i >= 0 && seen < n;' \
    'for (int i = e->GetTopLightIndex(walked); i >= 0 && i < n;'
}

ROWS+=(
  "companions_more.smartphone_export_lights|the scene lights taken as the indices below the light set's number|in_source_phone scene_lights_by_count"
)
