# Rows for the background choice opened again over a converted photo, made in the programs'
# source (in_source, change_line).

# The background choice names the shown photo by its converted bitmap's name in the work folder.
background_photo_named_in_work_folder() {
  change_line tessaline/materials/src/FileSelectForm_modes.cpp \
    'const QString name = Bak_Image::SourceOfShownImage(image);' \
    'const QString name = Bak_Image::RestoreImageExtension(image);'
}

ROWS+=(
  "menus.background_photo|the background choice opened again names the shown photo by its bitmap's name in the work folder|in_source tessaline background_photo_named_in_work_folder"
)
