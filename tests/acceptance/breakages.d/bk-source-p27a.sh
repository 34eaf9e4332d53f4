# Rows for the model save dialog's chosen path, made in the programs' source (in_source,
# change_line).

# The chosen path goes through the system code page and back: a wave dash comes back as the
# full-width tilde, a letter the code page has not as "?".
save_path_through_code_page() {
  change_line platform/kxfile/src/kxfile.cpp \
    'const std::string bytes = text.toStdString();' \
    'const std::string bytes = acp::Decode(acp::Encode(text.toStdString()));'
}

ROWS+=(
  "furnish.saved_under_typed_name|the model is saved under the name typed, in the folder typed|in_source tessaline save_path_through_code_page"
)

# A new model is marked as written by an older product: the way back to the floor plan warns
# of an older version's data, though the user chose not to be asked again.
new_model_marked_older() {
  change_line tessaline/documents/src/FileMenu.cpp \
    'SetFileProduct(KxRegistClass::kProductCode);' 'SetFileProduct(9910);'
}

ROWS+=(
  "floorplan_peer.no_older_note_after_new|a new model is this version's: the way back to the floor plan asks nothing the user chose not to see|in_source tessaline new_model_marked_older"
)
