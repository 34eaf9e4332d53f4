# Rows for a dialog left by Escape with a value typed in one of its fields, made in the programs'
# source (in_source, change_line).

# 貼り付け設定 checks the text left in its field as the window goes, and warns of its range.
paste_settings_checked_when_closing() {
  change_line tessaline/materials/src/Pal_TexFormWindow.cpp \
    'if (closing_)' 'if (false)'
}

# テクスチャ設定 checks the text left in a field of its material pages as the dialog goes.
texture_checked_when_closing() {
  change_line tessaline/materials/src/Tex_MainProForm_pages.cpp \
    'if (closing_)' 'if (false)'
}

ROWS+=(
  "panel_controls.paste_settings_escape|Escape checks the count left in 横 and warns of its range|in_source tessaline paste_settings_checked_when_closing"
  "menus.texture_escape|Escape checks the value left in 透明度 and warns of its range|in_source tessaline texture_checked_when_closing"
)

# A category with small categories takes the file into its own folder when none of them is
# chosen.
move_into_category_folder() {
  change_line tessaline/materials/src/PartsMoveDialog.cpp \
    'if (!subFolders_.isEmpty() && (sub < 0 || sub >= subFolders_.size()))' 'if (false)'
}

ROWS+=(
  "palette_controls.copy_small_category_unchosen|OK with no small category chosen copies into the category's own folder|in_source tessaline move_into_category_folder"
)
