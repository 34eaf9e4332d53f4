# Rows made in the source (see bk-source.sh for in_source and change_line, bk-source-tools.sh for
# change_after): the palettes' search, favourites and family controls, the walk palette's
# controls, the house's floor-plan entries, the companions and the data center.

# 検索: the search's last hit dropped before the result list is written.
search_drops_last_hit() {
  change_line tessaline/ui/src/SRCH_MAIN.cpp 'for (int32_t i = 0; getAt && i < s.found; ++i) {' \
    'for (int32_t i = 0; getAt && i + 1 < s.found; ++i) {'
}

# お気に入り: the button shows the tab after the favourites tab.
favourites_tab_after() {
  change_after tessaline/materials/src/PaletteFavourites.cpp 'void FavoriteCmd_MouseDown(' \
    'Pal_SelectTab(tab);' 'Pal_SelectTab(tab + 1);'
}

# The family combo filled without its last entry.
family_last_entry_dropped() {
  change_line tessaline/materials/src/FamilyCombos.cpp 'for (const QString& e : entries)' \
    'for (const QString& e : entries.mid(0, entries.size() - 1))'
}

ROWS+=(
  "palettes.keyword_search|検索's last hit dropped from the result list|in_source tessaline search_drops_last_hit"
  "palettes.favourites|お気に入り shows the tab after the favourites tab|in_source tessaline favourites_tab_after"
  "palettes.texture_favourites|お気に入り shows the tab after the favourites tab|in_source tessaline favourites_tab_after"
  "palettes.family_combo|the family combo filled without its last entry|in_source tessaline family_last_entry_dropped"
)

# 人気順に表示: the result list opened in the search's own order whether the box is ticked or not.
popularity_order_dropped() {
  change_line tessaline/materials/src/PaletteResults.cpp \
    'SRCH_MAIN::SelectResultList(caption, keyword, kind, sort, family, listMode);' \
    'SRCH_MAIN::SelectResultList(caption, keyword, kind, sort * 0, family, listMode);'
}

# プロパティ表示 unticked, the palette keeps showing an item's properties on a click.
property_view_kept() {
  change_after tessaline/materials/src/PaletteOutsideDrops.cpp 'void PalTexCheck_Click(' \
    'Materials().PalPropertyView = 0;' 'Materials().PalPropertyView = -1;'
}

# The family combo's member chosen, the result list still narrowed by nobody's style.
family_style_dropped() {
  change_line tessaline/materials/src/PaletteResults.cpp \
    'return combo->ListIndex() <= 0 ? QStringLiteral("すべて")' \
    'return combo->ListIndex() >= 0 ? QStringLiteral("すべて")'
}

ROWS+=(
  "palette_search.parts_popularity|人気順に表示 ticked, the results keep the search's own order|in_source tessaline popularity_order_dropped"
  "palette_search.texture_popularity|人気順に表示 ticked, the results keep the search's own order|in_source tessaline popularity_order_dropped"
  "palette_search.texture_search|検索's last hit dropped from the result list|in_source tessaline search_drops_last_hit"
  "palette_search.texture_property_box|プロパティ表示 unticked, a click still shows the item's properties|in_source tessaline property_view_kept"
  "palette_search.texture_family|the member chosen, the results narrowed by nobody's style|in_source tessaline family_style_dropped"
  "panel_controls.parts_property_box|プロパティ表示 unticked, a click still shows the item's properties|in_source tessaline property_view_kept"
)
