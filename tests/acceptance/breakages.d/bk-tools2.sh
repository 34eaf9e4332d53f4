# The toolbars' buttons, each with its own command broken. The main and modelling bars reach
# their commands by name, so the command is registered under another; the panes' bars call the
# commands' functions straight, so the function returns at once (unswitched without a case), or
# the bar asks another mode. menu_command_whole and unswitched are those of the menus' and the
# main toolbar's rows.

# Writes bytes into a function or table of the main program, found by its name in the program's
# symbols (without its parameter list, its namespace `tessaline::` left out): `short INDEX VALUE`
# sets a 16-bit entry of a table, `code OLD NEW` replaces the one run of bytes OLD (hex) inside
# the function by NEW. The bytes are those of this compiler's code: should a build lay the
# function out otherwise, the patch says so and the row's copy stays whole (the row then reads
# PASSED), and OLD is read again from `objdump -d`.
program_patch() {
  local copy=$1 name=$2
  shift 2
  nm -C -S --defined-only "$copy/bin/tessaline" >"$copy/symbols.txt" || return 1
  py_row "$copy/bin/tessaline" "$copy/symbols.txt" "$name" "$@" <<'PATCH'
import os, re, struct, sys
from breakage_io import write_anew
path, symbols, name, how, *args = sys.argv[1:]
found = []
for line in open(symbols, encoding="utf-8", errors="replace"):
    parts = line.rstrip("\n").split(" ", 4)
    if len(parts) < 4 or parts[2] not in ("T", "t", "R", "r", "D", "d") or "[clone" in line:
        continue
    # The parameter lists left out, so a function's own static reads "f::table".
    symbol, n = " ".join(parts[3:]), 1
    while n:
        symbol, n = re.subn(r"\([^()]*\)", "", symbol)
    symbol = symbol.removesuffix(" const")
    if symbol in ("tessaline::" + name, name):
        found.append((int(parts[0], 16), int(parts[1], 16), parts[2]))
assert len(found) == 1, "the program holds %d definitions of %s" % (len(found), name)
addr, size, kind = found[0]
data = bytearray(open(path, "rb").read())
# The file place of the address, through the program's loaded segments.
phoff, = struct.unpack_from("<Q", data, 0x20)
phsize, phnum = struct.unpack_from("<HH", data, 0x36)
place = None
for i in range(phnum):
    p_type, _, p_offset, p_vaddr, _, p_filesz = struct.unpack_from("<IIQQQQ", data,
                                                                   phoff + i * phsize)
    if p_type == 1 and p_vaddr <= addr < p_vaddr + p_filesz:
        place = addr - p_vaddr + p_offset
assert place is not None, "%s lies in no loaded segment" % name
if how == "short":
    index, value = int(args[0]), int(args[1])
    assert kind in "RrDd" and 2 * index + 2 <= size, "%s holds no entry %d" % (name, index)
    struct.pack_into("<h", data, place + 2 * index, value)
elif how == "code":
    old, new = bytes.fromhex(args[0]), bytes.fromhex(args[1])
    assert len(old) == len(new), "the bytes differ in length"
    body = bytes(data[place:place + size])
    assert body.count(old) == 1, "%s holds %s %d times" % (name, args[0], body.count(old))
    at = place + body.index(old)
    data[at:at + len(new)] = new
else:
    raise SystemExit("no such patch " + how)
write_anew(path, data)
PATCH
  local rc=$?
  rm -f "$copy/symbols.txt"
  return $rc
}

# The main toolbar's zoom-out and the modelling bar's buttons: their commands registered under
# another name.
ROWS+=(
  "toolbars.main_zoom_out|the button's command BothViewChange registered under another name|menu_command BothViewChange BothViewChangX"
  "toolbars.modelling_floor|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_wall|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_roof|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_sphere|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_box|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_cylinder|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_prism|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_ring|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_revolve|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_extrude|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_sweep|the buttons' command ModelCreate registered under another name|menu_command_whole ModelCreate ModelCreatX"
  "toolbars.modelling_wall_hole|the button's command OpenWindowMode registered under another name|menu_command OpenWindowMode OpenWindowModX"
)

# The perspective pane's bar: each camera button asking the mode of its neighbour, the others'
# functions returning at once.
ROWS+=(
  "toolbars.perspective_move|移動 asks the orbit mode|program_patch MainWindow::ViewBar_ButtonPressed::modes short 0 8"
  "toolbars.perspective_orbit|回転 asks the move mode|program_patch MainWindow::ViewBar_ButtonPressed::modes short 1 0"
  "toolbars.perspective_zoom|ズーム asks the look-around mode|program_patch MainWindow::ViewBar_ButtonPressed::modes short 2 5"
  "toolbars.perspective_look_around|見回す asks the zoom mode|program_patch MainWindow::ViewBar_ButtonPressed::modes short 3 4"
  "toolbars.perspective_fit_view|the fit command's function AllViewMenu_Click returns at once|unswitched tessaline tessaline::MainWindow::AllViewMenu_Click"
  "toolbars.perspective_select|the select command's function EditModeMenu_Click returns at once|unswitched tessaline tessaline::MainWindow::EditModeMenu_Click"
  "toolbars.perspective_light_move|the light-move function SetLightEditMode returns at once|unswitched tessaline tessaline::MainWindow::SetLightEditMode"
)

# The plan pane's bar and the walk's: the camera modes' and the two-point viewpoint's functions
# returning at once; the scroll buttons, judged after a camera drag was chosen (the walk chooses it as it
# starts), ask the camera drag instead.
ROWS+=(
  "toolbars.plan_scroll|スクロール asks the camera-drag mode|program_patch MainWindow::ViewBar_ButtonPressed code bf010000005b5de9 bf020000005b5de9"
  "toolbars.plan_camera_drag|the camera modes' function OrthogonalViewChange_Click returns at once|unswitched tessaline tessaline::MainWindow::OrthogonalViewChange_Click"
  "toolbars.plan_two_points|the two-point function ViewTwoPointMenu_Click returns at once|unswitched tessaline tessaline::MainWindow::ViewTwoPointMenu_Click"
  "toolbars.walk_path|the path-making function ToggleLinePathMode returns at once|unswitched tessaline tessaline::MainWindow::ToggleLinePathMode"
  "toolbars.walk_scroll|スクロール asks the camera-drag mode|program_patch MainWindow::OtherViewBarPressed code bf010000004883c4185b5d415c415d415e415fe9 bf020000004883c4185b5d415c415d415e415fe9"
  "toolbars.walk_camera_drag|the camera modes' function OrthogonalViewChange_Click returns at once|unswitched tessaline tessaline::MainWindow::OrthogonalViewChange_Click"
  "toolbars.walk_two_points|the two-point function ViewTwoPointMenu_Click returns at once|unswitched tessaline tessaline::MainWindow::ViewTwoPointMenu_Click"
)
