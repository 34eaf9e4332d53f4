# Rows of the menus scenarios: the items of ヘルプ, 編集, 表示 and 視点 whose command or entry is
# broken, each scenario run on its own.

# ヘルプ's version box and the album's login. The album's entry is a name the library exports
# too: swap_in_file changes it in the main program alone, so the program asks for a name nobody
# answers.
ROWS+=(
  "menus.about|the item's command registered under another name|menu_command VersionInfoMenu VersionInfoMenX"
  "menus.album|the album login's entry asked of the library by a name it does not export|swap_in_file bin/tessaline VD_LoginAlbum VD_LoginAlbux utf-8"
)

# 編集 > 壁や他の物に沿わせる: each direction, the items' command registered under another name.
for side in back front right left up down; do
  ROWS+=("menus.align_$side|the items' command registered under another name|menu_command AlignModelToMenu AlignModelToMenX")
done

# 視点's camera modes: the modes' commands registered under other names.
for m in walk horizontal vertical zoom look_around orbit angle; do
  ROWS+=("menus.camera_$m|the modes' commands registered under other names|menu_command PerspectiveViewChange PerspectiveViewChangX")
done

# 視点 > 望遠／広角: each angle, the angles' command registered under another name.
for a in 30 40 50 60 100 110 120; do
  ROWS+=("menus.fovy_$a|the angles' command registered under another name|menu_command FovySelectMenu FovySelectMenX")
done

# 表示 > 全体表示: each framing, the items' command registered under another name.
for f in all three perspective; do
  ROWS+=("menus.fit_$f|the items' command registered under another name|menu_command AllViewMenu AllViewMenX")
done

# 表示 > 画面分割・切替's corners of the four panes.
for side in back front left right; do
  ROWS+=("menus.corner_$side|the corners' command registered under another name|menu_command SplitBMenu SplitBMenX")
done

# The other items: each its own command registered under another name.
ROWS+=(
  "menus.bottom_palette|the item's command registered under another name|menu_command PaletteShowMenu PaletteShowMenX"
  "menus.ceiling_fixtures|the item's command registered under another name|menu_command PartsDispDrawType PartsDispDrawTypX"
  "menus.colour|the attribute items' command registered under another name|menu_command EditAttributeSubMenu EditAttributeSubMenX"
  "menus.copy_paste|the copy items' command registered under another name|menu_command CopyMenu CopyMenX"
  "menus.cut|the item's command registered under another name|menu_command CutMenu CutMenX"
  "menus.cut_paste|the paste's command registered under another name|menu_command PasteMenu PasteMenX"
  "menus.delete|the item's command registered under another name|menu_command DeleteMenu DeleteMenX"
  "menus.delete_view|the item's command registered under another name|menu_command DeleteViewMenu DeleteViewMenX"
  "menus.deselect|the item's command registered under another name|menu_command DeselectMenu DeselectMenX"
  "menus.edit_at_start|the cut's command and its offered state registered under another name|menu_command CutMenu CutMenX"
  "menus.environment|the settings items' command registered under another name|menu_command EnvMenu EnvMenX"
  "menus.favourite|the item's command registered under another name|menu_command CopyToUserPartsMenu CopyToUserPartsMenX"
)
