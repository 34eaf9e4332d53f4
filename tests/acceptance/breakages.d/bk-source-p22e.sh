# Rows for the pages of the texture settings dialog, made in the programs' source (in_source,
# change_line).

# A tab shows its page only when it is clicked: chosen with the arrow keys it leaves the page
# that was there.
texture_page_on_click_only() {
  change_line tessaline/materials/src/Tex_MainProForm_pages.cpp \
    'on(MainTabStrip, &QTabBar::currentChanged,' 'on(MainTabStrip, &QTabBar::tabBarClicked,'
}

ROWS+=(
  "menus.texture_page_by_keys|a tab chosen with the arrow keys leaves the page that was there|in_source tessaline texture_page_on_click_only"
)
