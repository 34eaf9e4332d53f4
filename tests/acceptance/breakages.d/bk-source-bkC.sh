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
    'return combo->ListIndex() == 0 ? QStringLiteral("すべて")' \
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

# The colour palette's own controls, the walk palette's recording and playback, the texture and
# parts tabs of what is in use and was used.
EYEDROPPER=tessaline/materials/src/PaletteEyedropper.cpp
WALK_PATHS=tessaline/animation/src/WalkPaths.cpp
WALK_THROUGH=tessaline/animation/src/WalkThrough.cpp

# スポイト on a coloured surface frames the colour after the one the surface has.
eyedropper_next_colour() {
  change_after "$EYEDROPPER" 'if (palette.CurFileLength(i) == -colour) {' \
    'Mai_SelectPaletteFromIndex(i);' 'Mai_SelectPaletteFromIndex(i + 1);'
}

# スポイト on a textured surface frames the texture after the one the surface has.
eyedropper_next_texture() {
  change_after "$EYEDROPPER" 'void Mai_SelectPaletteFromFileName(' \
    'Mai_SelectPaletteFromIndex(i);' 'Mai_SelectPaletteFromIndex(i + 1);'
}

# The path recorded and named, the palette's path combo shows the path played before.
recorded_path_not_shown() {
  change_line "$WALK_PATHS" \
    'ReplaceCombBox(named ? Animation().RecordingLead : Animation().PlayPathIndex);' \
    'ReplaceCombBox(Animation().PlayPathIndex);'
}

# ウォークスルー開始時の視点に戻す keeps the eye where the walk took it.
home_keeps_eye() {
  change_line "$WALK_THROUGH" 'c.eye = Animation().HomeView.Eye;' 'c.eye = ReadCamera().eye;'
}

# 少し前の視点に戻す keeps the eye where the drag took it.
step_back_keeps_eye() {
  change_line "$WALK_THROUGH" 'VIW_MAIN::CameraState back = View().DragStartView;' \
    'VIW_MAIN::CameraState back = View().DragStartView; back.Eye = ReadCamera().eye;'
}

# 軌跡削除 takes the path off its list, the model keeping it.
path_kept_on_delete() {
  change_line tessaline/view/viewpoints/src/Viw_RemoveForm.cpp 'Kxi_DeleteLead(lead);' 'Kxi_DeleteLead(-1);'
}

# The colour palette's 編集 and 削除 taken to the colour after the one chosen.
colour_command_next_file() {
  change_after tessaline/materials/src/PaletteButtons.cpp 'void CmdColMak_Click(' \
    'name = palette.CurFileName(Materials().PalSelFile);' \
    'name = palette.CurFileName(Materials().PalSelFile + 1);'
}

# 色ファイルの一括作成 writes the first colour listed into every file.
batch_first_colour() {
  change_line tessaline/materials/src/ColorFiles.cpp \
    'if (Kxi_GetColor(-list.CurFileLength(i), &Materials().CurrentColor, engineName) != 0)' \
    'if (Kxi_GetColor(-list.CurFileLength(0), &Materials().CurrentColor, engineName) != 0)'
}

# A tab's すべて lists its own folder and its subfolders but the first.
all_without_first_subfolder() {
  change_line tessaline/materials/src/PaletteItems.cpp \
    'for (int32_t k = 1; k < m.PopupItemNum(); ++k) {' 'for (int32_t k = 2; k < m.PopupItemNum(); ++k) {'
}

# A part placed is not added to the parts' history (the textures' still is).
parts_history_not_written() {
  change_after tessaline/materials/src/PaletteFolders.cpp 'void AddPaletteHistory(' \
    'if (kind == 1 || kind == 2)' 'if (kind == 1)'
}

# 動作途中で止める's 設定 keeps the fitting closed.
fitting_set_closed() {
  change_line tessaline/parts/src/ActionViewForm.cpp 'ApplyDisplayTime(ReadTypedTime(), 0);' \
    'ApplyDisplayTime(0, 0);'
}

# The pop-up's 建具を開閉する opens the dialog for the selected part, not the door under the pointer.
popup_fitting_selected() {
  change_line tessaline/view/src/PaneContextMenu.cpp 'ShowActionView(pane, param(1).toInt(), result);' \
    'ShowActionView(pane, CurrentSelection().SelectedPart, result);'
}

ROWS+=(
  "palette_controls.colour_eyedropper|スポイト frames the colour after the surface's|in_source tessaline eyedropper_next_colour"
  "palette_controls.texture_in_use|スポイト frames the texture after the surface's|in_source tessaline eyedropper_next_texture"
  "palette_controls.walk_record|the path recorded, the path combo shows the one played before|in_source tessaline recorded_path_not_shown"
  "palette_controls.walk_home|ウォークスルー開始時の視点に戻す keeps the eye where the walk took it|in_source tessaline home_keeps_eye"
  "palette_controls.walk_step_back|少し前の視点に戻す keeps the eye where the drag took it|in_source tessaline step_back_keeps_eye"
  "palette_controls.walk_path_delete|軌跡削除 takes the path off its list, the model keeping it|in_source tessaline path_kept_on_delete"
  "palette_controls.colour_edit_delete|編集 and 削除 act on the colour after the one chosen|in_source tessaline colour_command_next_file"
  "palette_controls.colour_batch|色ファイルの一括作成 writes the first colour into every file|in_source tessaline batch_first_colour"
  "palette_controls.colour_subfolders|the tab's すべて leaves out its first subfolder|in_source tessaline all_without_first_subfolder"
  "palette_controls.parts_history|a part placed is not added to the parts' history|in_source tessaline parts_history_not_written"
  "palette_controls.fitting_open|設定 keeps the fitting closed|in_source tessaline fitting_set_closed"
  "palette_controls.fitting_open_popup|the pop-up's 建具を開閉する takes the selected part, not the door under the pointer|in_source tessaline popup_fitting_selected"
)

# 再生停止 leaves the playback running (its status text still says it ended).
stop_skipped() {
  change_after "$WALK_PATHS" 'void StopCmd_Click() {' 'StopPathPlayback();' '(void)0;'
}

ROWS+=(
  "palette_controls.walk_stop_menu|再生停止 leaves the playback running|in_source tessaline stop_skipped"
)

# The palettes' left-panel controls and folder tabs.
# A folder tab lists the folders of the tab after it.
tab_lists_next_folder() {
  change_line tessaline/materials/src/PaletteTabs.cpp 'const QString p = m.TabPath(tab, 0);' \
    'const QString p = m.TabPath(tab + 1 < m.TabNum() ? tab + 1 : tab, 0);'
}

# The texture panel's width button widens the panel and never narrows it.
panel_never_narrowed() {
  change_line tessaline/materials/src/PaletteButtons.cpp \
    'LayoutTexturePanel(Materials().TexPalDetailOpen);' 'LayoutTexturePanel(true);'
}

# A walk method's picture chooses the method after it.
method_next() {
  change_line tessaline/animation/src/MainWindow_walk.cpp 'QW_MAIN::SetWalkMethod(index);' \
    'QW_MAIN::SetWalkMethod(int16_t((index + 1) % 6));'
}

# 傾き's step buttons step it the other way.
tilt_steps_reversed() {
  change_line tessaline/animation/src/WalkSliderTimer.cpp \
    'const double v = std::clamp(std::floor((cur + 5 * s + 4 * k) / 5) * 5, -90.0, 90.0);' \
    'const double v = std::clamp(std::floor((cur - 5 * s + 4 * k) / 5) * 5, -90.0, 90.0);'
}

# 傾き's slider read upside down.
tilt_slider_reversed() {
  change_line tessaline/animation/src/WalkSliders.cpp 'case 1: return 1.8 * f - 90;' \
    'case 1: return 90 - 1.8 * f;'
}

ROWS+=(
  "panel_controls.parts_tabs|each folder tab lists the folders of the tab after it|in_source tessaline tab_lists_next_folder"
  "panel_controls.texture_tabs|each folder tab lists the folders of the tab after it|in_source tessaline tab_lists_next_folder"
  "panel_controls.colour_tabs|each folder tab lists the folders of the tab after it|in_source tessaline tab_lists_next_folder"
  "panel_controls.texture_width|the width button never narrows the texture panel|in_source tessaline panel_never_narrowed"
  "panel_controls.walk_methods|each method picture chooses the method after it|in_source tessaline method_next"
  "panel_controls.walk_steps|傾き's step buttons step it the other way|in_source tessaline tilt_steps_reversed"
  "panel_controls.walk_sliders|傾き's slider read upside down|in_source tessaline tilt_slider_reversed"
)

# The walk palette's path group.
# A path chosen in the list is shown from its end instead of its first view.
path_shown_from_end() {
  change_line tessaline/animation/src/WalkPathSelector.cpp \
    'Kxi_GetView(index, 0, &e, &d, &fov, &bank, &dist, name);' \
    'Kxi_GetView(index, Animation().PathPointCount - 1, &e, &d, &fov, &bank, &dist, name);'
}

# The scrub thumb read from the other end of its track.
scrub_reversed() {
  change_line tessaline/animation/src/WalkPathSelector.cpp \
    '? (left - Animation().PlaySliderLeft) * Animation().PathTotalTime /' \
    '? (Animation().PlaySliderRight - left) * Animation().PathTotalTime /'
}

# A playback that runs off an end of the path is put at the other end.
playback_ends_swapped() {
  change_line "$WALK_PATHS" \
    'Kxi_GetViewByTime(Animation().PlayPathIndex, e < 0 ? 0 : Animation().PathTotalTime,' \
    'Kxi_GetViewByTime(Animation().PlayPathIndex, e < 0 ? Animation().PathTotalTime : 0,'
}

# 繰り返し再生 ticked, a playback at normal speed still stops at the path's end.
repeat_ignored() {
  change_after "$WALK_PATHS" 'Animation().PlayStartTime = now - Animation().PathTotalTime;' \
    'if (!Animation().PlayRepeat)' 'if (true)'
}

ROWS+=(
  "walk_controls.path_arrows|a path chosen by the list's buttons is shown from its end|in_source tessaline path_shown_from_end"
  "walk_controls.scrub|the scrub thumb read from the other end of its track|in_source tessaline scrub_reversed"
  "walk_controls.cue_latched|a playback run off an end is put at the other end|in_source tessaline playback_ends_swapped"
  "walk_controls.rewind_latched|a playback run off an end is put at the other end|in_source tessaline playback_ends_swapped"
  "walk_controls.repeat|繰り返し再生 ticked, the playback stops at the path's end|in_source tessaline repeat_ignored"
)

# The house with floor-plan parts.
# The range menu's 部屋ごと widens the drop to the house's level, 家全体 to the room's.
room_and_house_swapped() {
  change_line tessaline/materials/src/DropRange.cpp 'MaterialDrag().ExpandMaterial(range);' \
    'MaterialDrag().ExpandMaterial(range == 3 ? 2 : range == 2 ? 3 : range);'
}

ROWS+=(
  "floorplan_house.texture_range_room|部屋ごと and 家全体 widen the drop each as the other|in_source tessaline room_and_house_swapped"
)

# The companions: the plug-in items of 基本形状入力 (and the modelling bar's buttons, which choose
# them) and the web pages.
# Each of the two plug-in items starts the other plug-in.
plugins_swapped() {
  change_line tessaline/documents/src/Wizards.cpp \
    'const QByteArray name = PlugInItemCaption(Index).toUtf8();' \
    'const QByteArray name = PlugInItemCaption(int16_t(Index ^ 1)).toUtf8();'
}

# サポート情報ページ opens the builder search's page.
support_opens_builder() {
  change_line tessaline/ui/src/Hlp_Main.cpp '{0, "SUPPORT.URL",' '{0, "BUILDER.URL",'
}

# データセンターに接続 opens the download page instead of the data center.
data_center_opens_download() {
  change_line tessaline/ui/src/Hlp_Main.cpp '{11, "Center.URL",' '{11, "DATACENTER.URL",'
}

ROWS+=(
  "companions.glyph_by_menu|the text plug-in's item starts the polygon plug-in|in_source tessaline plugins_swapped"
  "companions.glyph_by_toolbar|the text plug-in's item starts the polygon plug-in|in_source tessaline plugins_swapped"
  "companions.polygon_by_menu|the polygon plug-in's item starts the text plug-in|in_source tessaline plugins_swapped"
  "companions.polygon_by_toolbar|the polygon plug-in's item starts the text plug-in|in_source tessaline plugins_swapped"
  "companions.support_page|サポート情報ページ opens the builder search's page|in_source tessaline support_opens_builder"
  "companions.data_center|データセンターに接続 opens the download page|in_source tessaline data_center_opens_download"
)

# The data center: a hit pressed on the internet tab taken as the other hit.
hits_swapped() {
  change_after tessaline/materials/src/PaletteDrag.cpp 'void StartDrag(int16_t Shift' \
    'SRCH_MAIN::GetItemAttributes(e, Materials().PalSearchItemInfo);' \
    'SRCH_MAIN::GetItemAttributes(e ^ 1, Materials().PalSearchItemInfo);'
}

ROWS+=(
  "data_center.search_and_describe|a hit pressed shows the other hit's description|in_source tessaline hits_swapped"
  "data_center.download_and_place|a hit dropped fetches the other hit's file|in_source tessaline hits_swapped"
)

# The polygon plug-in's dimension tool: the pointer above the two points gives an aligned
# dimension, not a horizontal one.
dimension_above_aligned() {
  change_after plugins/polyplug/src/Modes.cpp 'if (withinX && !withinY)' \
    'return mdDimension::kHorizontal;' 'return mdDimension::kAligned;'
}

ROWS+=(
  "polygon_dimension.working_dimension|the dimension above the points is drawn aligned, not horizontal|in_source polyplug dimension_above_aligned"
)

# A plug-in's result never loaded into the part made for it.
plugin_result_dropped() {
  change_line tessaline/documents/src/Wizards.cpp \
    'part >= 0 && Kxi_LoadScript(part, QFile::encodeName(script).constData(), 0) >= 0;' \
    'part < 0 && Kxi_LoadScript(part, QFile::encodeName(script).constData(), 0) >= 0;'
}

ROWS+=(
  "companions_more.polygon_into_model|the plug-in's result never loaded into the model|in_source tessaline plugin_result_dropped"
  "companions_more.text_into_model|the plug-in's result never loaded into the model|in_source tessaline plugin_result_dropped"
)

# The colour dialog's OK keeps, as the colour file's picture, a part of its sample off the colour.
colour_picture_off_sample() {
  change_line tessaline/materials/src/Col_MainForm2.cpp \
    'savedSample_ = PreviewPicture->Image().copy(0, 0, 64, 64);' \
    'savedSample_ = PreviewPicture->Image().copy(64, 64, 64, 64);'
}

ROWS+=(
  "palette_controls.colour_new|the colour file keeps a picture of the sample off the colour|in_source tessaline colour_picture_off_sample"
)

# 名前を付けて保存 writes the part after the one asked for into the file.
saved_part_after() {
  change_line tessaline/channel/src/CommandForm_requests.cpp \
    'r = Kxi_SaveFile(part, Native(temp).constData(), m_FileComment.toUtf8().constData(),' \
    'r = Kxi_SaveFile(part + 1, Native(temp).constData(), m_FileComment.toUtf8().constData(),'
}

ROWS+=(
  "furnish.new_model_saved_reopened|the save writes the part after the model into the file|in_source tessaline saved_part_after"
)

# The polygon plug-in: a typed offset taken along the other axis.
offset_axes_swapped() {
  change_line plugins/polyplug/src/Modes.cpp \
    'out = last ? mdPoint(last->x + d.x, last->y + d.y) : mdPoint(d.x, d.y);' \
    'out = last ? mdPoint(last->x + d.y, last->y + d.x) : mdPoint(d.x, d.y);'
}

# The grid left out once its lines come closer than 6 pixels (at 4 before).
grid_left_out_closer() {
  change_line plugins/polyplug/model/src/grid.cpp 'if (logicalPitch < 4)' 'if (logicalPitch < 6)'
}

# Ctrl+C offers the figures as a cut, not a copy.
copy_offered_as_cut() {
  change_line plugins/polyplug/src/CPolyplugView.cpp \
    'm_doc->m_drawing.ExchangeClipboard(ar, 1, nullptr, nullptr, nullptr);' \
    'm_doc->m_drawing.ExchangeClipboard(ar, 2, nullptr, nullptr, nullptr);'
}

ROWS+=(
  "polygon_dimension.text_and_typed_offset|a typed offset taken along the other axis|in_source polyplug offset_axes_swapped"
  "polygon_dimension.grid_settings|the grid left out once its lines come closer than 6 pixels|in_source polyplug grid_left_out_closer"
  "polygon_dimension.copy_for_the_other_product|Ctrl+C offers the figures as a cut|in_source polyplug copy_offered_as_cut"
)

# The colour palette's range 全体 read as 形状: the colour reaches the shape dropped on alone.
whole_range_as_shape() {
  change_line tessaline/dragdrop/src/MaterialDrops.cpp \
    'return combo && combo->ListIndex() > 0 ? combo->ListIndex() : int16_t(0);' \
    'return combo && combo->ListIndex() > 0 ? combo->ListIndex() : int16_t(2);'
}

ROWS+=(
  "palette_controls.colour_ranges|the range 全体 colours the shape alone|in_source tessaline whole_range_as_shape"
)

# 単一面 read the other way: ticked the whole wall, clear the face alone.
single_face_reversed() {
  change_line tessaline/materials/src/PaletteItemHelpers.cpp \
    'return c.PalTexCheck.Exists(0) && c.PalTexCheck(0).isEnabled() && !c.PalTexCheck(0).isChecked();' \
    'return c.PalTexCheck.Exists(0) && c.PalTexCheck(0).isEnabled() && c.PalTexCheck(0).isChecked();'
}

ROWS+=(
  "floorplan_house.single_face_on|単一面 read the other way|in_source tessaline single_face_reversed"
  "floorplan_house.single_face_off|単一面 read the other way|in_source tessaline single_face_reversed"
)

# The polygon plug-in's snap reaches 2 pixels, not 6.
snap_reach_short() {
  change_line plugins/polyplug/src/Modes.cpp 'constexpr int kSnapPixels = 6;' 'constexpr int kSnapPixels = 2;'
}

# A handle dragged moves the vertex after its own.
handle_moves_next_vertex() {
  change_line plugins/polyplug/src/Modes.cpp \
    'if (mdPrimitive* clone = m_handleOwner->CopyWithVertex(m_handleIndex, m_current)) {' \
    'if (mdPrimitive* clone = m_handleOwner->CopyWithVertex(m_handleIndex + 1, m_current)) {'
}

ROWS+=(
  "polygon_dimension.snap_to_corner|the snap reaches 2 pixels, not 6|in_source polyplug snap_reach_short"
  "polygon_dimension.handle_drag|a handle dragged moves the vertex after its own|in_source polyplug handle_moves_next_vertex"
)

# The rendering client's mail attaches the picture written as a bitmap under its JPEG name.
mail_picture_as_bitmap() {
  change_line rendrix/src/picture_mail.cpp 'if (!WritePictureJpeg(picture, path))' \
    'if (!WritePictureBmp(picture, path))'
}

ROWS+=(
  "companions_more.rendered_picture_mail|the mail's picture written as a bitmap under its JPEG name|in_source rendrix mail_picture_as_bitmap"
)

# 再生開始 starts the path at its end.
playback_from_end() {
  change_line "$WALK_PATHS" 'Animation().PlayStartTime = EngineNow() - p;' \
    'Animation().PlayStartTime = EngineNow() - p - Animation().PathTotalTime;'
}

ROWS+=(
  "palette_controls.walk_play|再生開始 starts the path at its end|in_source tessaline playback_from_end"
  "palette_controls.walk_play_menu|再生開始 starts the path at its end|in_source tessaline playback_from_end"
)

# The palette's pop-up works on the item after the one right-clicked.
popup_next_item() {
  change_line tessaline/materials/src/PaletteContextMenu.cpp \
    'const QString name = m.CurFileName(Materials().PalSelFile);' \
    'const QString name = m.CurFileName(Materials().PalSelFile + 1);'
}

ROWS+=(
  "palette_controls.texture_popup_delete|the pop-up's 削除 deletes the texture after the one right-clicked|in_source tessaline popup_next_item"
)
