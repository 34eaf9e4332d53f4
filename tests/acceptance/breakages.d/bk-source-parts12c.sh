# A row for the stereo page of the full-screen output, made in the programs' source
# (in_source, change_line).

# The stereo page stores the parallax slider's left end whatever position it was left at, so the
# page started again shows 視差 at -1.
stereo_parallax_stored_at_minimum() {
  change_line tessaline/view/fullscreen/src/DispModeSetting3D.cpp \
    'FullScreenSettings::WriteLong(key, "ParallaxIndex", ParallaxSlider->value());' \
    'FullScreenSettings::WriteLong(key, "ParallaxIndex", ParallaxSlider->minimum());'
}

ROWS+=(
  "menus.stereo_settings|the stereo page stores 視差's left end, not the position it was left at|in_source tessaline stereo_parallax_stored_at_minimum"
)
