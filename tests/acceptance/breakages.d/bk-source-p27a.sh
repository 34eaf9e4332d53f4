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
