# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-bkG.sh for
# in_source_phone): the phone converter's scene lights, and the plan print's settings after a new
# document.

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

# A new document keeps the plan print's settings of the last model's print: its 1/50 again.
print_settings_kept_by_new() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    'if (channel::OutputRequestsTable().ResetOrthoPrintSettings)' 'if (false)'
}

ROWS+=(
  "outputs_more.print_plan_scale_after_new|a new document keeps the last print's scale|in_source tessaline print_settings_kept_by_new"
)
