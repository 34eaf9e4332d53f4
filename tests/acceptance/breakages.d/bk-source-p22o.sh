# Rows for the reference point dialog on a turned, unevenly sized part, made in the programs'
# source (in_source, change_line).

# The shift of the reference point carried into the parent without the part's size.
origin_shift_unsized() {
  change_line tessaline/parts/src/Prt_OriginExForm.cpp \
    '    double v[3] = {z.x * s[0], z.y * s[1], z.z * s[2]};' \
    '    double v[3] = {s[0], s[1], s[2]};'
}

ROWS+=(
  "menus.origin_turned|原点設定 carries the origin's shift into the part's place without its size|in_source tessaline origin_shift_unsized"
)
