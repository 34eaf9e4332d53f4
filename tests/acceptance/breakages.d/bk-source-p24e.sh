# Rows for the open of a ".d3u" model, made in the programs' source (in_source, change_line).

# A ".d3u" model opened becomes the document under its own name, as a model file does.
d3u_becomes_the_document() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    '} else if (!path.endsWith(QStringLiteral(".d3u"), Qt::CaseInsensitive)) {' \
    '} else if (!path.endsWith(QStringLiteral(".d3u.none"), Qt::CaseInsensitive)) {'
}

ROWS+=(
  "d3u_open.unnamed|a .d3u model opened becomes the document, so that 上書き保存 writes over the .d3u file|in_source tessaline d3u_becomes_the_document"
)
