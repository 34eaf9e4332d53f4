# Rows for the search folders of the environment dialog, made in the programs' source
# (in_source, change_line).

# The file lookup matches letter case in ASCII alone: the search folder 素材Ａ, stored as
# 素材ａ, names no folder at the next start, and the model's walnut picture is not found.
search_folder_ascii_case_only() {
  change_line platform/os/src/paths.cpp \
    'LowerCaseText(e->d_name) == LowerCaseText(want)) {' \
    'false) {'
}

ROWS+=(
  "search_folders.found_after_restart|the file lookup matches letter case in ASCII alone, the stored search folder 素材ａ naming no folder|in_source target:tlos search_folder_ascii_case_only"
)
