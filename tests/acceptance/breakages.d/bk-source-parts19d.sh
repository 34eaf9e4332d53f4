# Rows made in the source (see bk-source.sh for in_source and change_line): the library tabs of
# the parts and texture palettes listed from the catalogue.

# The library tabs listed from their folders again: only the search results come from the
# catalogue, so the popularity order and the family leave a library tab as it was.
library_tabs_from_folders() {
  change_line tessaline/materials/src/PaletteItems.cpp \
    '(listMode > 0 || (m.CurUseDB() && IsDataLibraryFolder(m.CurPopupItemPath(0))));' \
    'listMode > 0;'
}

ROWS+=(
  "palette_search.library_popularity|a library tab listed from its folders, whatever 人気順に表示 says|in_source tessaline library_tabs_from_folders"
  "palette_search.library_family|a library tab listed from its folders, whatever family is chosen|in_source tessaline library_tabs_from_folders"
)
