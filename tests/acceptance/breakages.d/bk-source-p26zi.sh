# Rows for the background dialog's name of the current background, made in the programs' source
# (in_source, change_line).

# The converted pictures' endings are matched in any letter case again, so a bitmap of the
# user's own named like one in capitals is taken for a converted picture.
background_restored_any_case() {
  change_line tessaline/materials/src/Bak_Image.cpp \
    'n.replace(QStringLiteral("_jpg_.bmp"), QStringLiteral(".jpg"));' \
    'n.replace(QStringLiteral("_jpg_.bmp"), QStringLiteral(".jpg"), Qt::CaseInsensitive);'
}

ROWS+=(
  "menus.background_own_bitmap|a bitmap of the user's own named like a converted picture in capitals loses its name in the background dialog|in_source tessaline background_restored_any_case"
)
