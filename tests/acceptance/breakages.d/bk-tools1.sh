# The main toolbar's buttons and the elevation bars' buttons, each button's own command broken.

# A button's handler in a program made to do nothing: with a case, the handler's switch sends
# that case where it sends the values no button has (the other cases, and the menus, still work);
# without one, the handler returns at once. The programs keep their symbols, which name the
# handler's place; its switch is the jump table the handler's code reads.
unswitched() {
  local file=$1/bin/$2 handler=$3 case=${4:-}
  local new=$file.unswitched
  "$PY" - "$file" "$handler" "$case" "$new" <<'UNSWITCH' || return 1
import re, struct, subprocess, sys
path, handler, case, new = sys.argv[1:5]
symbols = subprocess.run(["nm", "-C", "-S", "--defined-only", path], capture_output=True,
                         text=True, check=True).stdout
found = [line.split(None, 3)[:2] for line in symbols.splitlines()
         if re.match(r"[0-9a-f]+ [0-9a-f]+ T " + re.escape(handler) + r"\(", line)]
assert len(found) == 1, "%s holds %d handlers %s" % (path, len(found), handler)
start, size = (int(x, 16) for x in found[0])
data = bytearray(open(path, "rb").read())


def offset(address):
    """Where in the file the loaded address lies."""
    phoff, = struct.unpack_from("<Q", data, 0x20)
    size, count = struct.unpack_from("<HH", data, 0x36)
    for i in range(count):
        kind, _, at, vaddr, _, filesz = struct.unpack_from("<IIQQQQ", data, phoff + i * size)
        if kind == 1 and vaddr <= address < vaddr + filesz:
            return at + address - vaddr
    raise AssertionError("no loaded segment holds %#x" % address)


if not case:
    data[offset(start)] = 0xC3  # ret
else:
    code = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "--start-address=%#x" % start,
                           "--stop-address=%#x" % (start + size), path],
                          capture_output=True, text=True, check=True).stdout.splitlines()
    table = None
    for i, line in enumerate(code):
        bound = re.search(r"\tcmp +\$0x([0-9a-f]+),%", line)
        if bound and i + 1 < len(code) and re.search(r"\tja +([0-9a-f]+) ", code[i + 1]):
            cases = int(bound.group(1), 16) + 1
            other = int(re.search(r"\tja +([0-9a-f]+) ", code[i + 1]).group(1), 16)
            for later in code[i + 2:i + 8]:
                lea = re.search(r"\tlea +-?0x[0-9a-f]+\(%rip\),%(\w+) +# ([0-9a-f]+)", later)
                if lea:
                    table = int(lea.group(2), 16)
                    break
            if table is not None:
                break
    assert table is not None, "the handler %s reads no jump table" % handler
    assert int(case) < cases, "the switch of %s has no case %s" % (handler, case)
    at = offset(table)
    entries = list(struct.unpack_from("<%di" % cases, data, at))
    assert other - table in entries, "the switch of %s sends no value where its default is" % handler
    assert entries[int(case)] != other - table, "the case %s of %s does nothing already" % (case, handler)
    struct.pack_into("<i", data, at + 4 * int(case), other - table)
open(new, "wb").write(data)
UNSWITCH
  chmod --reference="$file" "$new"
  mv "$new" "$file" # a file of its own: never written through the link the copy shares
}

# The main toolbar's buttons: each button's case of the toolbar's handler does nothing.
MAIN_BAR="unswitched tessaline tessaline::MainWindow::MainToolBar_ButtonClick"
ROWS+=(
  "toolbars.main_select|the 選択 button's case of the main toolbar does nothing|$MAIN_BAR 0"
  "toolbars.main_undo|the 元に戻す button's case of the main toolbar does nothing|$MAIN_BAR 2"
  "toolbars.main_redo|the やり直し button's case of the main toolbar does nothing|$MAIN_BAR 4"
  "toolbars.main_delete|the 削除 button's case of the main toolbar does nothing|$MAIN_BAR 6"
  "toolbars.main_open|the 開く button's case of the main toolbar does nothing|$MAIN_BAR 8"
  "toolbars.main_save|the 上書き保存 button's case of the main toolbar does nothing|$MAIN_BAR 10"
  "toolbars.main_print|the パース図印刷 button's case of the main toolbar does nothing|$MAIN_BAR 12"
  "toolbars.main_presentation|the Vexboを起動 button's case of the main toolbar does nothing|$MAIN_BAR 14"
  "toolbars.main_fit_view|the 全体表示 button's case of the main toolbar does nothing|$MAIN_BAR 16"
  "toolbars.main_zoom_in|the 拡大 button's case of the main toolbar does nothing|$MAIN_BAR 18"
  "toolbars.main_grid_snap|the グリッド吸着 button's case of the main toolbar does nothing|$MAIN_BAR 22"
  "toolbars.main_grid|the グリッド表示 button's case of the main toolbar does nothing|$MAIN_BAR 24"
  "toolbars.main_one_pane|the パース図表示 button's case of the main toolbar does nothing|$MAIN_BAR 26"
  "toolbars.main_two_panes|the 二面図表示 button's case of the main toolbar does nothing|$MAIN_BAR 28"
  "toolbars.main_four_panes|the 四面図表示 button's case of the main toolbar does nothing|$MAIN_BAR 30"
  "toolbars.main_roof|the 屋根・天井 button's case of the main toolbar does nothing|$MAIN_BAR 32"
  "toolbars.main_walls|the 壁表示 button's case of the main toolbar does nothing|$MAIN_BAR 35"
  "toolbars.main_register_view|the 視点登録 button's case of the main toolbar does nothing|$MAIN_BAR 38"
  "toolbars.main_effects|the 特殊効果 button's case of the main toolbar does nothing|$MAIN_BAR 42"
  "toolbars.main_measure|the メジャー button's case of the main toolbar does nothing|$MAIN_BAR 44"
  "toolbars.main_properties|the プロパティ button's case of the main toolbar does nothing|$MAIN_BAR 46"
  "toolbars.main_lights|the 光源設定 button's case of the main toolbar does nothing|$MAIN_BAR 48"
  "toolbars.main_high_quality|the 高画質出力 button's case of the main toolbar does nothing|$MAIN_BAR 50"
  "toolbars.main_data_center|the データセンター button's case of the main toolbar does nothing|$MAIN_BAR 52"
  "toolbars.main_support|the サポート情報ページ button's case of the main toolbar does nothing|$MAIN_BAR 54"
  "toolbars.main_perspective_correction|the 透視モード button's case of the main toolbar does nothing|$MAIN_BAR 56"
)

# The elevation bars of the four-pane layout and of an elevation alone: their presses go nowhere.
ELEVATION_BARS="unswitched tessaline tessaline::MainWindow::OtherViewBarPressed"
ROWS+=(
  "toolbars.elevation_after_single_view|the elevation bars' handler returns at once|$ELEVATION_BARS"
  "toolbars.elevation_back|the elevation bars' handler returns at once|$ELEVATION_BARS"
  "toolbars.elevation_front|the elevation bars' handler returns at once|$ELEVATION_BARS"
  "toolbars.elevation_left|the elevation bars' handler returns at once|$ELEVATION_BARS"
  "toolbars.elevation_right|the elevation bars' handler returns at once|$ELEVATION_BARS"
)
