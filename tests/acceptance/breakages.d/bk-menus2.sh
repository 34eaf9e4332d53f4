# Rows of menus.py: the angles, the dialogs, the switches and modes, the shapes and the edits
# (menu_command_whole comes from bk-menus3.sh).

# 視点 > 望遠／広角: the angles' commands registered under another name.
for n in 70 80 90; do
  ROWS+=("menus.fovy_$n|the angle items' command registered under another name|menu_command_whole FovySelectMenu FovySelectMenX")
done
ROWS+=(
  "menus.fovy_parallel|the parallel projection's command registered under another name|menu_command FovySelectMenuA FovySelectMenuX"
)

# Items that open a dialog or a box, each item's command registered under another name.
ROWS+=(
  "menus.full_screen|the item's command registered under another name|menu_command FullScreenMenu FullScreenMenX"
  "menus.graphics_library|the settings items' command registered under another name|menu_command_whole EnvMenu EnvMenX"
  "menus.link_file|the item's command registered under another name|menu_command SetObjectMenu SetObjectMenX"
  "menus.manual|the box for a manual not set up worded otherwise|swap_text はセットアップされていません はインストールされていません"
  "menus.motion|the item's command registered under another name|menu_command ModelActionMenu ModelActionMenX"
  "menus.new_shape_method|the item's command registered under another name|menu_command ModelCreateDefaultMenu ModelCreateDefaultMenX"
  "menus.open_script|the item's command registered under another name|menu_command OpenScriptMenu OpenScriptMenX"
  "menus.placing_base|the item's command registered under another name|menu_command AllocateBaseSet AllocateBaseSeX"
  "menus.properties|the attribute items' command registered under another name|menu_command EditAttributeSubMenu EditAttributeSubMenX"
  "menus.route|the item's command registered under another name|menu_command RouteMenu RouteMenX"
  "menus.sensor|the item's command registered under another name|menu_command SensorMenu SensorMenX"
)

# Switches whose tick turns over, and the drawing switch judged by the panes.
ROWS+=(
  "menus.gravity|the item's command registered under another name|menu_command GravityMenu GravityMenX"
  "menus.grid_display|the item's command registered under another name|menu_command_whole GridModeMenu GridModeMenX"
  "menus.grid_snap|the item's command registered under another name|menu_command AlignToGridMenu AlignToGridMenX"
  "menus.shading|the item's command registered under another name|menu_command ShadingModeMenu ShadingModeMenX"
  "menus.perspective_correction|the item's command registered under another name|menu_command PersModeMenu PersModeMenX"
  "menus.outline|the item's command registered under another name|menu_command OutlineModeMenu OutlineModeMenX"
)

# Modes of a group: the group's command registered under another name.
for m in shown translucent hidden; do
  ROWS+=("menus.levels_$m|the hidden levels' items' command registered under another name|menu_command PartsDispModeSelect PartsDispModeSelecX")
done
for m in xy xz yz; do
  ROWS+=("menus.moving_$m|the moving directions' command registered under another name|menu_command PersAxisSetMenu PersAxisSetMenX")
done
for m in zoom_in zoom_out; do
  ROWS+=("menus.pane_$m|the zoom modes' command registered under another name|menu_command BothViewChange BothViewChangX")
done
for m in scroll camera_drag; do
  ROWS+=("menus.pane_$m|the flat views' modes' command registered under another name|menu_command OrthogonalViewChange OrthogonalViewChangX")
done

# ツール > 基本形状入力: the shapes' command registered under another name.
for m in box cylinder extrusion floor; do
  ROWS+=("menus.shape_$m|the shapes' command registered under another name|menu_command_whole ModelCreate ModelCreatX")
done

# 編集 and ファイル on a box drawn, and the view registered.
ROWS+=(
  "menus.lock|the item's command registered under another name|menu_command LockMenu LockMenX"
  "menus.select_mode|the item's command registered under another name|menu_command EditModeMenu EditModeMenX"
  "menus.redo|the undo items' command registered under another name|menu_command_whole UndoMenu UndoMenX"
  "menus.save_over|the save items' command registered under another name|menu_command_whole WriteMenu WriteMenX"
  "menus.register_view|the item's command registered under another name|menu_command RegisterView RegisterVieX"
)
