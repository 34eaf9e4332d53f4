# Rows for the colour dialog's dark-part option, made in the programs' source (in_source,
# change_line).

# The standard dark part chosen goes to the colour only when its brightness differs.
dark_standard_not_applied() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    '[this, i](bool) { BrightOption_Chosen(i); });' '[this, i](bool) { BrightOption_Click(i); });'
}

ROWS+=(
  "palette_controls.colour_dark_standard|the standard dark part of the same brightness is not given to the colour|in_source tessaline dark_standard_not_applied"
)
