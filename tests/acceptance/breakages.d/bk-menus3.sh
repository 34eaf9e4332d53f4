# Rows for the menu items of the shapes, the screen layouts, the fixed views, the walls, the web
# pages and a few single items (sourced by breakages.sh).

# menu_command for a name that begins or ends longer names of other commands and forms: only
# the wide copy that is the whole name (no letter before it, its zero after) is changed, so the
# item named loses its command and the longer names keep theirs.
menu_command_whole() {
  local copy=$1 from=$2 to=$3
  py_row "$copy" "$from" "$to" <<'WHOLE'
import glob, os, re, sys
from breakage_io import write_anew
copy, a, b = sys.argv[1:4]
x, y = a.encode("utf-16-le"), b.encode("utf-16-le")
assert len(x) == len(y) and len(x) >= 6, "the names differ in length or are too short"
whole = re.compile(rb"(?<![A-Za-z0-9_.:]\x00)" + re.escape(x) + rb"(?=\x00\x00)")
hit = 0
for path in glob.glob(os.path.join(copy, "bin", "*")):
    if not os.path.isfile(path):
        continue
    data = open(path, "rb").read()
    new, n = whole.subn(y, data)
    if not n:
        continue
    hit += n
    write_anew(path, new)
assert hit, "no program registers a command named " + a
WHOLE
}

# ツール > 基本形状入力: each shape's item, its mode's command registered under another name.
for shape in prism revolution ring roof sphere sweep wall; do
  ROWS+=("menus.shape_$shape|the shapes' making command registered under another name|menu_command_whole ModelCreate ModelCreatX")
done

# 表示 > 画面分割・切替: each layout's item, the layouts' command registered under another name.
for layout in back four front left perspective plan plan_perspective right; do
  ROWS+=("menus.split_$layout|the layouts' command registered under another name|menu_command SplitAMenu SplitAMenX")
done

# 視点 > 視点呼び出し: each fixed view's item, the fixed views' command under another name.
for view in back from_above front left left_45 right right_45; do
  ROWS+=("menus.view_$view|the fixed views' command registered under another name|menu_command FixedViewMenu FixedViewMenX")
done

# 表示's walls: each item of the group, the walls' command registered under another name.
for walls in all front_hidden none; do
  ROWS+=("menus.walls_$walls|the walls' command registered under another name|menu_command WallDispModeSubMenu WallDispModeSubMenX")
done

# ヘルプ > Webページ: each page's item reads another page's shortcut (the two names swapped), or,
# for the one name no other shares the length of, a shortcut that is not installed.
ROWS+=(
  "menus.web_support|the support and builder pages' shortcut names swapped|swap_pair SUPPORT.URL BUILDER.URL ZZZZZZZ.URL"
  "menus.web_builder|the support and builder pages' shortcut names swapped|swap_pair SUPPORT.URL BUILDER.URL ZZZZZZZ.URL"
  "menus.web_gallery|the gallery and magazine pages' shortcut names swapped|swap_pair PERSGALLERY.URL WEBMAGAZINE.URL ZZZZZZZZZZZ.URL"
  "menus.web_magazine|the gallery and magazine pages' shortcut names swapped|swap_pair PERSGALLERY.URL WEBMAGAZINE.URL ZZZZZZZZZZZ.URL"
  "menus.web_product|the product and top pages' shortcut names swapped|swap_pair 3DCRHOME.URL HOMEPAGE.URL ZZZZZZZZ.URL"
  "menus.web_top|the product and top pages' shortcut names swapped|swap_pair 3DCRHOME.URL HOMEPAGE.URL ZZZZZZZZ.URL"
  "menus.web_datacenter|the download page's shortcut named as one that is not installed|swap_text DATACENTER.URL DATACENTEX.URL"
)

# Single items: their command registered under another name, or the greying that never reaches it.
ROWS+=(
  "menus.view_numbers|the item's command registered under another name|menu_command ViewEasySetMenu ViewEasySetMenX"
  "menus.texture|the attribute items' command registered under another name|menu_command EditAttributeSubMenu EditAttributeSubMenX"
  "menus.undo|the undo items' command registered under another name|menu_command_whole UndoMenu UndoMenX"
  "menus.wall_hole|the item's command registered under another name|menu_command OpenWindowMode OpenWindowModX"
  "menus.white_model|the item's command registered under another name|menu_command WhiteModelModeMenu WhiteModelModeMenX"
  "menus.vision_simulation|the display items looked up under another name, so the simulation is never greyed|menu_command_whole DispModeMenu DispModeMenX"
)
