"""The suite as it ships on this desktop: the rendering client started to render while the user
edits goes with the main window and keeps its log and dialogs where and as a user of this desktop
expects; mail's LZH compression packs what it attaches; the programs the suite does not bring and
the helpers a user may start by hand say what they are; no text tells the user to do what only
another system has."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import re
import subprocess
import time

import common as c
import companions_more as cm
import furnish as f
import steps_more as m
import tlaccept as t

# Words of another system's instructions that a user of this desktop cannot follow.
WINDOWS_WORDS = ("管理者権限", ".exe", "DirectX", "コントロールパネル", "インターネットエクスプローラ")
# The standard file dialog's captions and buttons as the toolkit shows them untranslated.
ENGLISH_DIALOG_TEXTS = ("Save", "Open", "Cancel", "File name", "Files of type", "Look in",
                        "Back", "Forward", "Parent Directory", "Create New Folder")


def shown_texts(s, window):
    """Every text a user reads in a window: its title and the text (or tool tip) of each control
    that shows."""
    texts = [window.name or ""]
    for a in s.find_all(window, None, None):
        texts.append(t.label_of(a))
        if a.getRoleName() in ("label", "text"):
            texts.append(c.text_of(a))
    return [x for x in texts if x]


def foreign_words(texts):
    return sorted({w for x in texts for w in WINDOWS_WORDS if w in x})


def client_box(s, client_app):
    return next(iter(c.boxes(s, client_app)), None)


# ---- the rendering client started to render while the user edits ----------------------------

def render_while_editing(s):
    """高画質イメージ作成 with "レンダリングしながら、編集する", against the stand-in service, up to
    the rendered picture in the client's window; the client's イメージ保存 dialog; then the main
    window's quit. The dialog shows the toolkit's texts in Japanese, rendrix.log lies in the
    user's temporary folder and not in the folder the programs were started in, the quit ends
    the client (its own close may first ask about the unsaved picture), and the scene files the
    client rendered from go with it."""
    # The client's window opens at the screen's top left; there is no window manager to raise
    # the main window over it, so the main window lies below it, as a user would have moved it.
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 640, top=620)
    model = c.copy_sample(s)
    client_app, proc, requests = cm.render(s, model=model, while_editing=True)
    client_pid = client_app.get_process_id()
    win = s.wait_window(c.PRODUCT, roles=("frame",), app=s.app(pid=proc.pid))
    faults = []

    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    s.menu(frame, "ファイル", "イメージ保存")
    dlg = t.wait_until(lambda: next((w for w in s.windows(client_app) if w.getRoleName() in
                                     ("dialog", "file chooser") and s.find(w, "push button")),
                                    None), "the rendering client's picture save dialog")
    c.settle(s)
    texts = shown_texts(s, dlg)
    print("the client's save dialog shows:", texts)
    english = sorted({x for x in map(t.caption_text, texts) if x in ENGLISH_DIALOG_TEXTS})
    if english:
        faults.append("the client's イメージ保存 dialog shows the toolkit's English texts %s" %
                      english)
    if "キャンセル" not in map(t.caption_text, texts):
        faults.append("the client's イメージ保存 dialog has no button キャンセル")
    s.key("Escape")
    t.wait_until(lambda: not t.showing(dlg), "the save dialog to close", timeout=10)

    started_in = os.path.realpath(os.readlink("/proc/%d/cwd" % client_pid))
    temporary = os.path.realpath(s.env["TMPDIR"])
    logs = [os.path.join(d, "rendrix.log") for d in (s.home, started_in)
            if os.path.isfile(os.path.join(d, "rendrix.log"))]
    if logs:
        faults.append("rendrix.log is written into the folder the programs were started in: %s"
                      % sorted(set(logs)))
    kept = [os.path.join(d, n) for d, _, names in os.walk(temporary) for n in names
            if n == "rendrix.log"]
    print("the client was started in %s; rendrix.log lies at %s" %
          (started_in, kept or sorted(set(logs))))
    if not kept:
        faults.append("no rendrix.log in the user's temporary folder %s" % temporary)

    m.quit_by_menu(s, proc, win, unsaved=True)
    print("Tessalux ended")
    asked = []
    deadline = time.monotonic() + t.PATIENCE
    while time.monotonic() < deadline and os.path.exists("/proc/%d" % client_pid):
        box = client_box(s, client_app)
        if box is not None and not asked:
            asked.append(c.box_text(s, box))
            print("the rendering client asks:", asked[0])
            s.click(s.wait_find(box, "push button", "いいえ", exact=False))
        time.sleep(0.2)
    if os.path.exists("/proc/%d" % client_pid):
        shown = [w.name for w in s.windows(client_app)]
        faults.append("the rendering client still runs 20 s after Tessalux quit, showing %s%s"
                      % (shown, " (after its question %r was answered いいえ)" % asked[0]
                         if asked else ""))
    # What the two runs worked with went with them: the temporary folder keeps the client's log
    # and, as the first job's picture folder, the finished picture (Qel_<id>.bmp at its top), but
    # nothing else of the scene it rendered (its scene files and settings).
    left = sorted(os.path.relpath(os.path.join(d, n), temporary)
                  for d, dirs, files in os.walk(temporary) for n in files + dirs)
    print("left in the temporary folder after both ended:", left)
    scene = [n for n in left if os.path.basename(n).lower().startswith("qel")
             and not (os.path.dirname(n) == "" and n.lower().endswith(".bmp"))]
    if scene:
        faults.append("the rendering client's scene files stay behind in the temporary folder: %s"
                      % scene)
    t.check(not faults, "; ".join(faults))


# ---- mail's LZH compression ------------------------------------------------------------------

LISTED = re.compile(r"\s(\d+)\s+(\d+)\s+\S+\s+(-l\w\w-)\s+[0-9a-f]{4}\s+\S+\s+\S+\s+\S+\s+(.+)$")


def mail_lzh(s):
    """ファイル > メール送信 with 圧縮する（LZH形式）: the attachment is an LZH archive that lhasa
    lists, its file packed with -lh5- and smaller than the file, and lhasa extracts the file as
    the program saved it, byte for byte."""
    from urllib.parse import parse_qs, urlsplit
    opened = c.copy_sample(s)
    proc, app, win = c.main_window(s, opened)
    s.menu(win, "ファイル", "メール送信")
    dlg = s.wait_window("メール送信", roles=("dialog",))
    packed = t.wait_until(lambda: next((b for b in s.find_all(dlg, "radio button")
                                        if "圧縮する" in t.label_of(b) and "LZH" in t.label_of(b)),
                                       None), "the choice 圧縮する（LZH形式）")
    s.click(packed)
    t.wait_until(lambda: t.checked(packed), "圧縮する（LZH形式） to be chosen", timeout=5)
    s.click(s.wait_find(dlg, "push button", "OK"))
    def handed():
        return next((u for u in s.opened() if u.startswith("mailto:")), None)
    c.judged_at_rest(s, app, lambda: handed() or c.boxes(s, app),
                     "after OK no mail message is handed to the desktop and no box shows")
    message = handed()
    t.check(message, "after OK no mail message is handed to the desktop: the program says %s" %
            [c.box_text(s, b) for b in c.boxes(s, app)])
    attached = parse_qs(urlsplit(message).query).get("attach", [])
    t.check(len(attached) == 1 and attached[0].lower().endswith(".lzh"),
            "the message attaches %s, not one LZH archive" % attached)
    archive = attached[0]
    t.wait_file(archive)
    out = subprocess.run(["lhasa", "v", archive], capture_output=True, text=True)
    print(out.stdout.strip())
    t.check(out.returncode == 0, "lhasa does not list %s: %s" % (archive, out.stderr.strip()))
    members = [LISTED.search(line).groups() for line in out.stdout.splitlines()
               if LISTED.search(line) and not line.lstrip().startswith("Total")]
    t.check(len(members) == 1, "the archive lists %d files, not the model: %s" %
            (len(members), out.stdout))
    size_packed, size, method, name = int(members[0][0]), int(members[0][1]), members[0][2], \
        members[0][3].strip()
    model = os.path.join(os.path.dirname(archive), os.path.basename(name))
    archive_size = os.path.getsize(archive)
    print("%s: %s, %d bytes packed of %d; the archive is %d bytes" %
          (name, method, size_packed, size, archive_size))
    faults = []
    # The mail's file is the model, under the name of the file the user opened.
    if os.path.basename(name) != os.path.basename(opened):
        faults.append("the archive holds %s, not the model %s" % (name, os.path.basename(opened)))
    if method != "-lh5-":
        faults.append("the model is stored with %s, not packed with -lh5-" % method)
    if not (size_packed < size and archive_size < size):
        faults.append("the archive (%d bytes, %d packed) is no smaller than the model it holds "
                      "(%d bytes)" % (archive_size, size_packed, size))
    into = os.path.join(s.root, "unpacked")
    os.makedirs(into)
    out = subprocess.run(["lhasa", "xqfw=%s" % into, archive], capture_output=True, text=True)
    unpacked = os.path.join(into, name)
    if out.returncode != 0 or not os.path.isfile(unpacked):
        faults.append("lhasa does not extract %s: %s" % (name, out.stderr.strip()))
    elif not os.path.isfile(model):
        faults.append("the model saved for the mail, %s, is not beside the archive" % model)
    elif c.file_state(unpacked) != c.file_state(model):
        faults.append("the extracted %s differs from the saved model (%d against %d bytes)" %
                      (name, os.path.getsize(unpacked), os.path.getsize(model)))
    t.check(not faults, "; ".join(faults))


# ---- programs the suite does not bring, helpers started by hand ------------------------------

def parts_tree(s, app, win):
    """The model's parts as ツール > パーツ階層図 lists them (each entry's name and its depth, by
    its indent), the window then closed by its 編集 > パーツ階層図を閉じる."""
    s.menu(win, "ツール", "パーツ階層図")
    tree = s.wait_window("パーツ階層図", app=app)
    c.idle(s, app)
    cells = [(t.extents(a)[0], t.label_of(a)) for a in s.find_all(tree, "table cell")]
    left = min((x for x, _ in cells), default=0)
    listed = [(x - left, name) for x, name in cells]
    t.check(listed, "パーツ階層図 lists no parts")
    s.menu(tree, "編集", "パーツ階層図を閉じる")
    t.wait_until(lambda: not t.showing(tree), "パーツ階層図 to close by its menu", timeout=10)
    c.idle(s, app)
    return listed


def missing_programs(s):
    """ファイル > パーツを読み込む > SketchUpデータを読み込む with a model file chosen: the box
    says which program is missing and blames no installation, and the model stays as it was (no
    step to undo, the panes drawn as before, パーツ階層図 listing the parts it listed, and 終了
    asks nothing about saving and leaves the file as it was); ファイル > Vexboを起動 says that the board program is not installed."""
    path = c.copy_sample(s)
    saved = c.file_state(path)
    proc, app, win = c.main_window(s, path)
    c.idle(s, app)
    title = win.name
    parts = parts_tree(s, app, win)
    panes = c.view_panes(s, win)
    unedited = s.grab()[2]
    skp = os.path.join(s.home, "shelf.skp")
    with open(skp, "wb") as out:
        out.write(b"cube\n")
    s.menu(win, "ファイル", "パーツを読み込む", "SketchUpデータを読み込む")
    f.choose_file(s, f.file_dialog(s, app), skp, ("開く", "OK"))
    box = t.wait_until(lambda: next(iter(c.boxes(s, app)), None), "the import's box")
    said = c.box_text(s, box)
    print("the SketchUp import says:", said)
    faults = []
    if "インストールに失敗" in said:
        faults.append("the SketchUp import blames the installation: %r" % said)
    if "SketchUpファイルを読み込むプログラムがインストールされていません" not in said:
        faults.append("the SketchUp import does not say that its reader is missing: %r" % said)
    s.click(s.wait_find(box, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(b, box) for b in c.boxes(s, app)),
                 "the import's box to close on OK")
    c.idle(s, app)
    if win.name != title:
        faults.append("the failed import changed the model: the title %r became %r" %
                      (title, win.name))
    # The model as it was: nothing to undo, and each pane draws what it drew before.
    undo = s.find(win, "push button", "元に戻す")
    if undo is None or t.enabled(undo):
        faults.append("after the failed import 元に戻す is %s" %
                      ("not found" if undo is None else "offered"))
    now = s.grab()[2]
    for i, pane in enumerate(panes):
        x, y, w, h = pane
        changed = len(c.changed_points(unedited, now, pane)) / max(1, (w // 2) * (h // 2))
        print("pane %d: %.4f of its points changed by the failed import" % (i, changed))
        if changed > 0.002:
            faults.append("the failed import changed pane %d's drawing (%.4f of its points)" %
                          (i, changed))
    now_parts = parts_tree(s, app, win)
    if now_parts != parts:
        faults.append("after the failed import パーツ階層図 lists %s (before it %s)" %
                      (now_parts, parts))
    s.menu(win, "ファイル", "Vexboを起動")
    box = t.wait_until(lambda: next(iter(c.boxes(s, app)), None), "Vexboを起動's box")
    said = c.box_text(s, box)
    print("Vexboを起動 says:", said)
    if "プレゼンボードのプログラムがインストールされていません" not in said:
        faults.append("Vexboを起動 does not say that the board program is missing: %r" % said)
    s.click(s.wait_find(box, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(b, box) for b in c.boxes(s, app)),
                 "Vexboを起動's box to close on OK")
    c.idle(s, app)
    t.check(proc.poll() is None, "the program ended")
    # Nothing changed, so the quit asks only whether to end.
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    asked = t.wait_until(lambda: [c.box_text(s, b) for b in c.boxes(s, app)], "the quit's question")
    print("the quit asks", asked)
    if not any("終了します。よろしいですか" in a for a in asked) or \
            any("保存しますか" in a for a in asked):
        faults.append("after the failed import the quit asks %s" % asked)
        c.answer_box(s, "いいえ", app)
    else:
        c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")
    if c.file_state(path) != saved:
        faults.append("the model file changed after the failed import")
    t.check(not faults, "; ".join(faults))


def files_under(*folders):
    return {os.path.join(d, n) for top in folders for d, _, names in os.walk(top) for n in names}


def run_by_hand(s, program, *args, timeout=20):
    """Starts a built program as a user at a terminal of this desktop would; returns its exit
    code (None when it still ran after `timeout` seconds and was ended), its output and error
    output, and the windows it showed."""
    before = set(s.x_titles())
    proc = subprocess.Popen([os.path.join(s.bin_dir, program)] + list(args), cwd=s.home,
                            env=s.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, start_new_session=True)
    s.children.append(proc)
    shown = set()
    deadline = time.monotonic() + timeout
    while proc.poll() is None and time.monotonic() < deadline:
        shown |= set(s.x_titles()) - before
        time.sleep(0.2)
    code = proc.poll()
    if code is None:
        shown |= set(s.x_titles()) - before
        os.killpg(proc.pid, 15)
    out, err = proc.communicate(timeout=10)
    return code, out.decode(errors="replace"), err.decode(errors="replace"), sorted(shown)


def helpers_by_hand(s):
    """corelink_preview and sceneport, which Tessaline starts, started by hand: without their
    arguments each says in one line on standard error that Tessaline starts it and exits at
    once without a window or a file written; with --help each answers its usage and exits 0."""
    faults = []
    for program in ("corelink_preview", "sceneport"):
        before = files_under(s.home, s.env["TMPDIR"])
        code, out, err, shown = run_by_hand(s, program)
        written = sorted(files_under(s.home, s.env["TMPDIR"]) - before)
        print("%s alone: exit %s, stdout %r, stderr %r, windows %s, files %s" %
              (program, code, out, err, shown, written))
        if code is None:
            faults.append("%s started alone still ran after 20 s" % program)
        elif code == 0:
            faults.append("%s started alone exits 0 as if it had done its work" % program)
        if not (err.count("\n") == 1 and err.endswith("\n") and "Tessaline" in err):
            faults.append("%s started alone says %r on stderr, not one line naming Tessaline"
                          % (program, err))
        if shown:
            faults.append("%s started alone shows the windows %s" % (program, shown))
        if written:
            faults.append("%s started alone writes %s" % (program, written))
        code, out, err, shown = run_by_hand(s, program, "--help")
        print("%s --help: exit %s, stdout %r, stderr %r" % (program, code, out, err))
        if code != 0 or not out.startswith("usage: %s" % program):
            faults.append("%s --help exits %s with %r, not its usage" % (program, code, out or err))
        if shown:
            faults.append("%s --help shows the windows %s" % (program, shown))
    t.check(not faults, "; ".join(faults))


# ---- no instructions of another system -------------------------------------------------------

def no_windows_instructions(s):
    """The texts a user reads where the program once told them to do what only Windows has: the
    smartphone export's first box (no converter's registration to run with administrator
    rights) and the dialog of the toolbar's 特殊効果 (no DirectX card): neither holds a word of
    those instructions, and each says what holds here."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    faults = []

    def judge(where, texts, expected):
        print("%s shows: %s" % (where, texts))
        found = foreign_words(texts)
        if found:
            faults.append("%s tells of %s: %s" % (where, found, [x for x in texts if
                                                              any(w in x for w in found)]))
        if not any(expected in x for x in texts):
            faults.append("%s does not say %r" % (where, expected))

    box, _ = cm.start_smartphone_export(s, win)
    judge("the smartphone export's first box", shown_texts(s, box), "間取り図なしで続けます")
    s.click(s.wait_find(box, "push button", "OK"))
    start = s.wait_window("Roomcastサーバーへの登録", roles=("dialog",))
    s.key("Escape")
    t.wait_until(lambda: not t.showing(start), "the export's dialog to close on Escape",
                 timeout=10)
    c.settle(s)

    s.click(c.on_top_named(s, win, "push button", "特殊効果"))
    dlg = s.wait_window("特殊効果", roles=("dialog",))
    c.settle(s)
    judge("the dialog 特殊効果", shown_texts(s, dlg), "フォンシェーディングに対応したビデオカード")
    s.click(s.wait_find(dlg, "push button", "キャンセル"))
    t.wait_until(lambda: not t.showing(dlg), "the dialog 特殊効果 to close", timeout=10)
    t.check(proc.poll() is None, "the program ended")
    t.check(not faults, "; ".join(faults))


if __name__ == "__main__":
    t.run({"render_while_editing": render_while_editing, "mail_lzh": mail_lzh,
           "missing_programs": missing_programs, "helpers_by_hand": helpers_by_hand,
           "no_windows_instructions": no_windows_instructions})
