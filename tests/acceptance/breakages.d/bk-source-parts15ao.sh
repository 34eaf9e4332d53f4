# Rows made in the source (see bk-source.sh for in_source, bk-source-tools.sh for change_after):
# the navigation panel's fold switch while walking.

# Ending the walk palette's mode puts up the colour palette instead of the parts palette.
walk_end_colour_palette() {
  change_after tessaline/materials/src/MainWindow_palette_checks.cpp \
    'case CommandMode::WalkThrough:' 'SelectPaletteMode(PaletteRequest::Parts);' \
    'SelectPaletteMode(PaletteRequest::Colours);'
}

ROWS+=(
  "navi_each.walk_folded|the fold switch while walking puts up the colour palette|in_source tessaline walk_end_colour_palette"
)
