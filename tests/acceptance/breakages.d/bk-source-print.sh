# Rows made in the source (see bk-source.sh for in_source and change_line): the rendering
# client's printing of its picture.

CLIENT_VIEW=rendrix/src/CRenderView.cpp

# The picture is printed at the screen's 72 dpi whatever resolution the settings chose.
print_resolution_ignored() {
  change_line "$CLIENT_VIEW" 'const int resolution = info.resolution > 0 ? info.resolution : 72;' \
    'const int resolution = 72;'
}

# The picture is printed at half its size on the page.
print_half_size() {
  change_line "$CLIENT_VIEW" 'doc_.bitmap.Draw(dc, offsetX, offsetY, int(w * m), int(h * m), m);' \
    'doc_.bitmap.Draw(dc, offsetX, offsetY, int(w * m / 2), int(h * m / 2), m / 2);'
}

# The page is started and ended with nothing drawn on it.
print_nothing() {
  change_line "$CLIENT_VIEW" 'PrintPicture(dc, printer.resolution());' 'PrintPicture(dc, 0);'
}

ROWS+=(
  "companions_more.rendered_picture_print|the picture printed at 72 dpi whatever the settings chose|in_source rendrix print_resolution_ignored"
  "companions_more.rendered_picture_print|the picture printed at half its size|in_source rendrix print_half_size"
  "companions_more.rendered_picture_print|the page printed with no picture on it|in_source rendrix print_nothing"
)
