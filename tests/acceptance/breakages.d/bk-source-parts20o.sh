# Rows for the part light dialog left by Escape with a value typed in one of its fields, made in
# the programs' source (in_source, change_line).

# パーツの光源設定 takes the field left as it closes: the 彩度 typed and thrown away reaches the
# part's light after Cancel has put it back, and a value out of range is warned of.
part_light_taken_when_closing() {
  change_line tessaline/lighting/src/PartsLightForm.cpp \
    'if (!closing_)' 'if (true)'
}

ROWS+=(
  "escape_typed.part_light_saturation|the 彩度 typed and thrown away by Escape reaches the part's light|in_source tessaline part_light_taken_when_closing"
)
