"""The companions the main window starts, followed to their result at a stand-in service
(standins/webservice.py): the rendering client, from ツール > 高画質イメージ作成 to the rendered
picture it shows, against the rendering service's web service and render server; the smartphone
export, from its menu to the scene package that reaches the publishing service's open area."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import time

import common as c
import menus
import steps_more as m
import tlaccept as t

RENDER_SETTINGS = r"SOFTWARE\Vardello\Rendering Service\Rendrix\Settings"


def render_service(s, picture):
    """The rendering service's stand-in: logins, points and job ids answered yes, the scene's
    upload taken, the job reported done with `picture` as its result."""
    return m.start_webservice(s, "render", {
        "getZanPoint": "<status>0</status>\n<zanPoint>100</zanPoint>\n",
        "requestJobID": "<status>0</status>\n<jobid>J0001</jobid>\n<usePoint>1</usePoint>\n"
                        "<zanPoint>99</zanPoint>\n",
        "RenderSystemUploadHandler": [['name="cameras"', "cameras:finished:K1\r\n"],
                                      ['name="file"', "file:finished:\r\n"],
                                      ["", "upload:finished:\r\n"]],
        "GetJobStatus": [["bogus", "GetJobStatusServlet:failure:no_job_for_this_id\r\n"],
                         ["", "GetJobStatusServlet:status:4\r\nGetJobStatusServlet:image_url:"
                              "http://127.0.0.1:{port}/VardelloRenderSystem/result.bmp\r\n"]],
        "result.bmp": {"file": picture},
    })


def keyring_prompt(s):
    """The desktop's prompt for a new keyring, which a new user's first stored password brings."""
    for a in s.apps():
        try:
            if a.name and "prompter" in a.name:
                for w in s.windows(a):
                    return w
        except Exception:
            continue
    return None


def answer_keyring(s, wait=30):
    """A new user's desktop has no keyring yet: the first stored password asks for one, which the
    user gives. On a loaded machine the desktop's prompter takes a while to come up."""
    prompt = None
    deadline = time.monotonic() + wait
    while prompt is None and time.monotonic() < deadline:
        prompt = keyring_prompt(s)
        time.sleep(0.3)
    if prompt is None:
        return False
    for field in s.find_all(prompt, "password text"):
        s.click(field)
        s.type_text("keyring-pass")
    s.click(s.wait_find(prompt, "push button", "続行"))
    return True


def window_of(s, pid, title):
    for a in s.apps():
        try:
            if a.get_process_id() == pid:
                continue
            for w in s.windows(a):
                if title in (w.name or ""):
                    return a, w
        except Exception:
            continue
    return None


def open_render_settings(s, model=None, while_editing=None, opened=None, camera=None,
                         pages=None):
    """ツール > 高画質イメージ作成 (or `opened`, a step of the session and the window, in a window
    as large as the screen) and the service's login, up to the rendering settings; returns
    them, the main program and what the service saw. With `while_editing` True (False) the first
    page's "レンダリングしながら、編集する" is checked (cleared), with None it is left as the dialog
    shows it; `model` is opened instead of the sample; `camera`,
    a dict, is given the perspective's camera as 視点数値設定 shows it before the rendering;
    `pages`, a step of the session and the dialog, answers the pages after the first one (a
    model with a floor plan is asked for its light setting there)."""
    picture = m.write_bmp(os.path.join(s.root, "result.bmp"))
    port, requests = render_service(s, picture)
    m.write_values(s, RENDER_SETTINGS, {"WebServiceHost": "127.0.0.1:%d" % port,
                                        "WebServiceScheme": "http",
                                        "RenderServerHost": "127.0.0.1:%d" % port,
                                        "RenderServerScheme": "http"})
    if opened:
        s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, model) if model else c.main_window(s, sample=True)
    if camera is not None:
        camera.update(c.camera_numbers(s, app, win))
    if opened:
        opened(s, win)
    else:
        s.menu(win, "ツール", "高画質イメージ作成")
    dlg = s.wait_window("高画質出力", roles=("dialog",))
    if while_editing is not None:
        box = s.wait_find(dlg, "check box", "レンダリングしながら、編集する")
        if t.checked(box) != while_editing:
            s.click(box)
        t.wait_until(lambda: t.checked(box) == while_editing, "レンダリングしながら、編集する to be %s"
                     % ("checked" if while_editing else "cleared"), timeout=5)
    s.click(s.wait_find(dlg, "push button", "次へ", exact=False))
    if pages:
        pages(s, dlg)
    first = s.wait_window("Prismoraに登録", roles=("dialog",))
    s.click(s.wait_find(first, "push button", "すでに登録されている方", exact=False))
    login = s.wait_window("Prismoraにログイン", roles=("dialog",))
    c.type_into(s, s.wait_find(login, "text", "メールアドレス", exact=False), "user@example.jp")
    s.click(s.wait_find(login, "password text"))
    s.type_text("secret1")
    s.click(s.wait_find(login, "push button", "ログイン", exact=False))
    answer_keyring(s)
    settings = s.wait_window("レンダリング設定", roles=("dialog",))
    return settings, proc, requests


# How often the service may tell the client that the job is done before the client, polling
# each second, must have fetched the picture (it fetches it after one or two).
DONE_TOLD = 20


def done_not_taken(sent):
    """Why the rendering client is not to end at all, from what the service saw: told again and
    again that its job is done, with the picture's address, it never fetched the picture."""
    told = [r for r in sent if r["path"].endswith("/GetJobStatus") and
            "bogus" not in "".join(r["fields"].values())]
    if len(told) < DONE_TOLD or any(r["path"].endswith("/result.bmp") for r in sent):
        return None
    return "the service told the rendering client %d times that its job is done, with the " \
        "picture's address, and the client never fetched the picture" % len(told)


def render(s, model=None, while_editing=None, opened=None, camera=None, settings=None):
    """The rendering settings' 開始, up to the rendering client's word that it is done; returns
    the client's application, the main program and what the service saw. `settings` is what
    open_render_settings gave, when the settings are already open."""
    settings, proc, requests = settings or open_render_settings(s, model, while_editing, opened,
                                                                camera)
    points = [t.label_of(a) for a in s.find_all(settings, "label") if "ポイント" in t.label_of(a)]
    print("the settings show:", points)
    t.check(any("100" in p for p in points), "the points the service gave do not show: %s" % points)
    s.click(s.wait_find(settings, "push button", "開始", exact=False))
    # The client renders the scene it was sent before it says so: on a loaded machine that
    # took more than a minute.
    try:
        done = t.wait_until(lambda: window_of(s, proc.pid, "完了"), "the rendering client's end",
                            timeout=240, given_up=lambda: done_not_taken(requests()))
    except t.ScenarioFailure as e:
        # What the windows say then, and how far the client got with the service.
        said = []
        for a in s.apps():
            try:
                for w in s.windows(a):
                    said.append("%r (%s): %s" % (w.name, w.getRoleName(), c.box_text(s, w)[:300]))
            except Exception:
                continue
        raise t.ScenarioFailure("%s; the windows then: %s; the service saw: %s" % (
            e, "; ".join(said), [r["path"] for r in requests()])) from None
    client_app, box = done
    told = [r for r in requests() if r["path"].endswith("/GetJobStatus")]
    print("the rendering client asked the job's status %d times; it says: %s" %
          (len(told), c.box_text(s, box)))
    t.check("完了" in c.box_text(s, box), "the rendering ends with %r" % c.box_text(s, box))
    s.click(s.wait_find(box, "push button", "OK"))
    c.settle(s)
    return client_app, proc, requests


def choose_entry(s, combo, text):
    """Picks the entry of a drop-down list that holds `text` by the keyboard, from the first
    entry down, as a user who reads the list's value does."""
    s.click(combo)
    time.sleep(0.3)
    s.key("Escape")
    s.key("Home")
    for _ in range(12):
        if text in t.label_of(combo):
            return
        s.key("Down")
        time.sleep(0.2)
    t.fail("the list %r offers no entry %r" % (t.label_of(combo), text))


def render_settings_fields(s):
    """The rendering settings as a screen reader reads them: the view, the method and the size
    lists by their captions, the pixel fields by theirs; a size chosen in the list shows in the
    fields 幅 and 高さ: the perspective pane's own size for パース図と同じサイズ, half of it for
    パース図の50％, 1024 by 768 for 大（1024×768）."""
    panes = []

    def opened(s, win):
        panes[:] = c.view_panes(s, win)
        s.menu(win, "ツール", "高画質イメージ作成")
    settings, proc, requests = open_render_settings(s, opened=opened)
    for caption in ("視点", "方法", "用紙サイズ", "解像度"):
        s.wait_field(settings, "combo box", caption)
    s.wait_field(settings, "text", "上")
    sizing = t.wait_until(lambda: next((a for a in s.find_all(settings, "combo box")
                                        if t.label_of(a) == "用紙サイズで指定"), None),
                          "the list that sizes the picture by paper or by pixels")
    choose_entry(s, sizing, "ピクセル数で指定")
    # The perspective is the right pane of the two the sample opens with.
    pw, ph = panes[-1][2], panes[-1][3]
    for entry, wanted in (("パース図と同じサイズ", (pw, ph)), ("パース図の50％", (pw // 2, ph // 2)),
                          ("1024", (1024, 768))):
        choose_entry(s, s.wait_field(settings, "combo box", "サイズ"), entry)
        c.settle(s)
        shown = {caption: c.text_of(s.wait_field(settings, "text", caption)) for caption in ("幅", "高さ")}
        print("after %s the pixel fields show %s (the perspective pane is %d x %d)" %
              (entry, shown, pw, ph))
        t.check(all(shown[k].isdigit() for k in shown) and
                abs(int(shown["幅"]) - wanted[0]) <= 2 and abs(int(shown["高さ"]) - wanted[1]) <= 2,
                "after %s the fields show %s, not %d x %d (the perspective pane is %d x %d)" %
                (entry, shown, wanted[0], wanted[1], pw, ph))
    s.click(s.wait_find(settings, "push button", "キャンセル"))


def scene_camera(path):
    """The camera of a scene file as the rendering service is sent it (gzip, a text scene in
    metres): its eye and the direction it looks, in millimetres of the model, and the picture's
    size."""
    import gzip
    import re
    text = gzip.open(path).read().decode("cp932", errors="replace")
    size = re.search(r"\nresolution (\d+) (\d+)", text)
    block = re.search(r'instance "camera0_0"\s+"camera0_0camera"\s+transform\s+([-\d.\s]+)end instance',
                      text)
    t.check(size and block, "the scene sent holds no camera")
    m = [[float(v) for v in row.split()] for row in block.group(1).strip().split("\n")]
    # The transform takes the model's points (rows, in metres) to the camera's: the eye goes to
    # the origin, the direction looked along to the camera's -z.
    r, tr = [row[:3] for row in m[:3]], m[3][:3]
    eye = tuple(-1000 * sum(tr[j] * r[i][j] for j in range(3)) for i in range(3))
    looks = tuple(-r[i][2] for i in range(3))
    return eye, looks, (int(size.group(1)), int(size.group(2)))


def rendering_client(s, opened=None):
    """The scene reaches the stand-in service and the rendering client shows the picture the
    service made (the rendering opened by the menu, or by `opened`). The scene sent is the
    model seen from the perspective's camera: its camera stands at the eye 視点数値設定 shows and
    looks at its look-at point."""
    import math
    camera = {}
    client_app, proc, requests = render(s, opened=opened, camera=camera)
    sent = requests()
    logins = [r for r in sent if r["path"].endswith("/renderLogin2")]
    t.check(logins and logins[0]["fields"].get("pUserID") == "user@example.jp",
            "the service saw no login of the user: %s" % logins)
    scenes = [r for r in sent if "file" in r["fields"]]
    t.check(scenes, "the scene never reached the render server: %s" % [r["path"] for r in sent])
    size = int(scenes[0]["fields"]["file"].split()[0])
    print("the scene sent:", size, "bytes")
    t.check(size > 1000, "the scene sent is only %d bytes" % size)
    eye, looks, picture = scene_camera(scenes[0]["fields"]["file:file"])
    look_at = tuple(camera[k] for k in ("注視点 Ｘ", "注視点 Ｙ", "注視点 Ｚ"))
    towards = [a - b for a, b in zip(look_at, camera["eye"])]
    cosine = sum(a * b for a, b in zip(towards, looks)) / max(1e-9, math.dist(look_at, camera["eye"]))
    print("the scene's camera stands at (%.0f, %.0f, %.0f) looking along (%.3f, %.3f, %.3f), "
          "%d x %d; the perspective's eye (%.0f, %.0f, %.0f), looking at (%.0f, %.0f, %.0f)" %
          (eye + looks + picture + tuple(camera["eye"]) + look_at))
    t.check(math.dist(eye, camera["eye"]) < 20 and cosine > 0.999,
            "the scene sent is seen from (%.0f, %.0f, %.0f), not from the perspective's eye "
            "(%.0f, %.0f, %.0f) towards its look-at point (%.3f of the way)" %
            (eye + tuple(camera["eye"]) + (cosine,)))
    t.check(any(r["path"].endswith("/result.bmp") for r in sent),
            "the rendering client never fetched the picture")
    # The client's window shows the service's picture: its colour bands, not a blank page.
    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    x, y, w, h = t.extents(frame)
    shades = len(s.colours(x, y + 50, w, h - 80, step=2))
    print("the rendering client's window shows %d colours" % shades)
    t.check(shades >= 200, "the rendering client's window shows %d colours, not the picture" % shades)


def rendered_picture_mail(s):
    """The rendering client's ファイル > メール送信 on a desktop without a mail program: the
    desktop's opener gets a mail message that attaches the rendered picture as a JPEG file:
    ImageMagick reads it at the size of the picture the rendering service made, and point by
    point that picture (within the JPEG's loss)."""
    from urllib.parse import parse_qs, unquote, urlsplit
    import outputs_table as ot
    client_app, proc, requests = render(s)
    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    s.menu(frame, "ファイル", "メール送信")
    message = c.at_rest(s, lambda: next((u for u in s.opened() if u.startswith("mailto:")), None),
                        "a mail message handed to the desktop",
                        lambda: "the desktop given %s" % s.opened(), timeout=30)
    print("message:", unquote(message))
    attached = parse_qs(urlsplit(message).query).get("attach", [])
    t.check(attached, "the message attaches nothing")
    t.check(all(os.path.isfile(a) for a in attached), "the attachment %s is not there" % attached)
    kinds = [t.file_magic(a) for a in attached]
    t.check(kinds == ["jpeg"], "the attachment is %s, not one JPEG picture" % kinds)
    _, mw, mh, made = ot.read_picture(os.path.join(s.root, "result.bmp"))
    _, w, h, mailed = ot.read_picture(attached[0])
    like = ot.likeness(mailed, made, (w, h), (mw, mh), tolerance=24, step=1)
    print("the attachment is %dx%d (the service's picture %dx%d), alike it at %.3f" %
          (w, h, mw, mh, like))
    t.check((w, h) == (mw, mh), "the mailed picture is %dx%d, the rendered one %dx%d" %
            (w, h, mw, mh))
    t.check(like >= 0.9, "the mailed picture is alike the rendered one at %.3f only" % like)
    boxes = [c.box_text(s, b) for b in c.boxes(s, client_app)]
    t.check(not any("失敗" in b or "読み込めません" in b for b in boxes),
            "the rendering client reports a failure: %s" % boxes)


def rendered_picture_print(s):
    """The rendering client's ファイル > 印刷, the print dialog's file output: poppler finds in
    the PDF the picture the rendering service made (drawn at its size, alike it point by point)
    and placed on the page at the resolution chosen in the rendering settings: as many inches
    wide as its pixels divided by that resolution."""
    import outputs_more as om
    import outputs_table as ot
    settings, proc, requests = open_render_settings(s)
    om.choose(s, s.wait_field(settings, "combo box", "解像度"), "高品位")
    dpi = c.text_of(s.wait_field(settings, "text", "解像度 (dpi)"))
    print("the rendering settings' resolution reads %r dpi" % dpi)
    t.check(dpi == "200", "the resolution field reads %r after 高品位 was chosen" % dpi)
    client_app, proc, requests = render(s, settings=(settings, proc, requests))
    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    s.menu(frame, "ファイル", "印刷...")
    dlg = s.wait_window("印刷", roles=("dialog",), exact=True)
    path = os.path.join(s.home, "rendered.pdf")
    c.type_into(s, s.wait_find(dlg, "text", "出力ファイル名", exact=False), path)
    s.click(s.wait_find(dlg, "push button", "印刷", exact=False))
    t.wait_file(path, min_size=200)
    _, mw, mh, made = ot.read_picture(os.path.join(s.root, "result.bmp"))
    printed = om.printed_picture(path, (mw, mh))
    like = ot.likeness(printed, made, (mw, mh), (mw, mh), tolerance=24, step=1)
    placed = om.picture_placement(path)
    print("the printed picture is alike the service's %dx%d picture at %.3f; poppler places "
          "it at %s" % (mw, mh, like, placed))
    t.check(like >= 0.9, "the printed picture is alike the rendered one at %.3f only" % like)
    t.check(placed and all(abs(ppi - 200) <= 2 for ppi in placed),
            "the picture is printed at %s pixels an inch, not at the 200 dpi chosen" % (placed,))


def main_frames(s, proc):
    """The main program's windows that show."""
    app = s.app(pid=proc.pid)
    return [w for w in s.windows(app) if w.getRoleName() == "frame"] if app else []


def box_drawn(s, app, win):
    """A box made on the plan: the plan draws it (its points changed where the box's base was
    dragged out)."""
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]
    before = s.grab()[2]
    c.make_box(s, win, *c.at(plan, 0.3, 0.3), w=60, h=40)
    c.idle(s, app)
    changed = len(c.changed_points(before, s.grab()[2], plan))
    print("a box made on the plan changed %d of its points" % changed)
    return changed


def client_picture(s, frame, above):
    """The rendering client's window below its menu, as far down as `above` (the main window's
    top, which may cover it)."""
    x, y, w, h = t.extents(frame)
    return (x, y + 50, w, max(10, min(h - 80, above - y - 50)))


def rendering_beside_editing(s):
    """高画質イメージ作成 with "レンダリングしながら、編集する" checked: the rendering client renders and
    shows its picture while the main window stays up and takes edits: a box made on the plan is
    drawn there, and the client's picture stays the one rendered from the model sent (the box
    made afterwards is not in it)."""
    # The client opens at the screen's top left; the main window lies below it, as a user moves it.
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 640, top=620)
    client_app, proc, requests = render(s, while_editing=True)
    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    c.judged_at_rest(s, None, lambda: main_frames(s, proc), "with レンダリングしながら、編集する the "
                     "main window is gone while the rendering client shows its picture")
    win, app = main_frames(s, proc)[0], s.app(pid=proc.pid)
    region = client_picture(s, frame, t.extents(win)[1])
    picture = s.grab(*region)[2]
    changed = box_drawn(s, app, win)
    t.check(changed > 100, "with レンダリングしながら、編集する and the rendering client up, a box made "
            "on the plan changed %d of its points: the main window took no edit" % changed)
    after = menus.changed_fraction(picture, s.grab(*region)[2])
    print("the client's picture changed by %.4f after the edit" % after)
    t.check(after < 0.01, "the rendering client's picture changed by %.3f after an edit in the main "
            "window: not the one rendered from the model sent" % after)


def rendering_hides_editing(s):
    """高画質イメージ作成 with "レンダリングしながら、編集する" cleared: while the rendering client shows
    its picture the main window is hidden (nothing can be edited beside it); the client ended by
    its ファイル > レンダリングの終了, the main window is back and takes edits again (a box made on
    the plan is drawn there)."""
    client_app, proc, requests = render(s, while_editing=False)
    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    c.judged_at_rest(s, None, lambda: not main_frames(s, proc), "with レンダリングしながら、編集する "
                     "cleared the main window shows while the rendering client shows its picture")
    client_pid = client_app.get_process_id()
    s.menu(frame, "ファイル", "レンダリングの終了")
    deadline = time.monotonic() + t.PATIENCE
    while os.path.exists("/proc/%d" % client_pid) and time.monotonic() < deadline:
        box = next(iter(c.boxes(s, client_app)), None)
        if box is not None:
            print("the rendering client asks:", c.box_text(s, box))
            s.click(s.wait_find(box, "push button", "いいえ", exact=False))
        time.sleep(0.2)
    t.check(not os.path.exists("/proc/%d" % client_pid), "the rendering client still runs after "
            "its レンダリングの終了")
    win = t.wait_until(lambda: next(iter(main_frames(s, proc)), None),
                       "the main window back after the rendering client ended")
    app = s.app(pid=proc.pid)
    c.idle(s, app)
    # The method dialog may come again, for another rendering: none is wanted.
    again = next((w for w in s.windows(app) if w.name == "高画質出力"), None)
    if again is not None:
        s.click(s.wait_find(again, "push button", "キャンセル", exact=False))
        t.wait_until(lambda: not any(w.name == "高画質出力" for w in s.windows(app)),
                     "高画質出力 to close on キャンセル")
    changed = box_drawn(s, app, win)
    t.check(changed > 100, "after the rendering client ended a box made on the plan changed %d "
            "of its points: the main window takes no edit" % changed)


# ---- おまかせ光源設定 for a scene the client never gets: the lights stay as they were ------------
ADDED_LIGHT = "北の窓"


def added_light_colour(s, win):
    """設定 > 光源設定 opened, the light the user added chosen in its list: its 色相 and 彩度 as
    the dialog shows them; the dialog closed by キャンセル."""
    s.menu(win, "設定", "光源設定")
    dlg = s.wait_window("光源設定", roles=("dialog",), exact=True)
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(dlg, "list item", ADDED_LIGHT))
    c.settle(s, quiet=0.4)
    colour = tuple(c.text_of(menus.numeric_field(s, dlg, t.label_of(
        s.wait_find(dlg, "label", caption, exact=False)))) for caption in ("色相", "彩度"))
    menus.close_dialog(s, None, dlg, "キャンセル")
    return colour


def automatic_lights_without_scene(s):
    """The house (a floor plan is in it) given a light by 設定 > 光源設定's 追加, and a box drawn on
    its plan given a picture of the user's by 属性編集 > テクスチャ設定, whose file the user then
    deletes; ツール > 高画質イメージ作成 with おまかせ光源設定 and 電球色, logged in, and the settings'
    開始: the scene cannot be written without the picture, and its question …強制保存を行いますか？
    answered キャンセル sends no scene to the service; 光源設定 then shows the added light in the
    colour it had, not in the 電球色 the rendering would have given it."""
    picture = os.path.join(s.home, "wallpaper.bmp")
    menus.write_bmp(picture, (255, 0, 0), (0, 0, 255))
    before = []

    def prepared(s, win):
        s.menu(win, "設定", "光源設定")
        dlg = s.wait_window("光源設定", roles=("dialog",), exact=True)
        c.settle(s, quiet=0.4)
        menus.name_light(s, None, dlg, "追加", "新規作成", ADDED_LIGHT)
        menus.close_dialog(s, None, dlg, "OK")
        before[:] = added_light_colour(s, win)
        plan, p0, p1, region = menus.plan_region(s, win)
        c.shape(s, win, "直方体", p0, p1)
        menus.texture_typed(s, None, win, picture, "OK")
        os.remove(picture)
        s.menu(win, "ツール", "高画質イメージ作成")

    def light_pages(s, dlg):
        s.click(s.wait_find(dlg, "radio button", "おまかせ光源設定"))
        s.click(s.wait_find(dlg, "push button", "次へ", exact=False))
        colours = s.wait_window("おまかせ光源設定", roles=("dialog",), exact=True)
        s.click(s.wait_find(colours, "radio button", "電球色", exact=False))
        s.click(s.wait_find(colours, "push button", "次へ", exact=False))

    settings, proc, requests = open_render_settings(s, model=s.sample("sample_house.k3d"),
                                                    opened=prepared, pages=light_pages)
    app = s.app(pid=proc.pid)
    s.click(s.wait_find(settings, "push button", "開始", exact=False))
    question = c.at_rest(s, lambda: next((b for b in c.boxes(s, app)
                                          if "強制保存を行いますか" in c.box_text(s, b)), None),
                         "the question whether to save the scene without the picture")
    print("the scene's question reads", c.box_text(s, question))
    s.click(s.wait_find(question, "push button", "キャンセル", exact=False))
    win = t.wait_until(lambda: next(iter(main_frames(s, proc)), None),
                       "the main window after the question")
    c.idle(s, app)
    scenes = [r["path"] for r in requests() if "file" in r["fields"]]
    t.check(not scenes, "the scene declined reached the render server: %s" % scenes)
    after = added_light_colour(s, win)
    print("the added light's 色相 and 彩度: %s before the rendering, %s after it" %
          (before, after))
    t.check(after == tuple(before), "after the rendering whose scene was declined the added "
            "light's 色相 and 彩度 are %s, not %s as before it" % (after, tuple(before)))


def status_texts(s, win):
    bar = s.find(win, "status bar")
    return [t.label_of(a) for a in s.find_all(bar, None, None) if t.label_of(a)] if bar else []


def undo_frames_the_sample(s, app, win, plan, framed, what):
    """With a new part in the model: framed by 全体表示 > すべての図面, then 元に戻す twice (the
    framing, then the part) and framed again, the plan must be the sample's framed picture."""
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.idle(s, app)
    with_part = s.grab(*plan)[2]
    for _ in range(2):
        s.menu(win, "編集", "元に戻す")
        c.idle(s, app)
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.idle(s, app)
    undone = s.grab(*plan)[2]
    kept, gone = menus.changed_fraction(with_part, framed), menus.changed_fraction(undone, framed)
    print("framed, the plan with the %s differs from the sample's by %.3f, after 元に戻す by "
          "%.3f" % (what, kept, gone))
    t.check(kept > 0.01 and gone < 0.005,
            "after 元に戻す the framed plan differs from the sample's by %.3f (with the %s %.3f): "
            "the %s is still in the model" % (gone, what, kept, what))


def polygon_into_model(s):
    """The toolbar's ３Ｄ多角形: a rectangle entered in the plug-in by four clicks and Enter, then
    立体化: the plug-in closes and the main window holds the new part, selected and drawn in the
    plan where there was the sample's room only. 編集 > 元に戻す takes the part away: the whole
    model framed again (全体表示 > すべての図面) draws the plan as the sample framed so drew it."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.idle(s, app)
    framed = s.grab(*plan)[2]
    before = s.colours(*plan)
    s.click(c.on_top_named(s, win, "push button", "３Ｄ多角形"))
    plug = t.wait_until(lambda: window_of(s, proc.pid, ""), "the polygon plug-in's window")
    plug_app, plug_win = plug
    c.settle(s)
    s.click(s.wait_find(plug_win, "check box", "多角形入力"))
    x, y, w, h = t.extents(plug_win)
    corners = [(x + int(w * fx), y + int(h * fy))
               for fx, fy in ((0.3, 0.3), (0.55, 0.3), (0.55, 0.6), (0.3, 0.6))]
    for px, py in corners:
        s.click_at(px, py)
        time.sleep(0.3)
    s.key("Return")
    c.settle(s)
    s.click(s.wait_find(plug_win, "push button", "立体化"))
    t.wait_until(lambda: not s.windows(plug_app), "the plug-in's window to close", timeout=30)
    c.settle(s)
    texts = status_texts(s, win)
    print("the status bar reads:", texts)
    t.check(any("新規パーツ" in x for x in texts),
            "the status bar names no new part as the selection: %s" % texts)
    after = s.colours(*plan)
    changed = sum(abs(before.get(k, 0) - after.get(k, 0)) for k in set(before) | set(after))
    print("the plan's colour counts changed by %d samples" % changed)
    t.check(changed > 500, "the plan looks as before: the polygon did not reach the model")
    undo_frames_the_sample(s, app, win, plan, framed, "polygon")
    t.check(proc.poll() is None, "the program ended")


def polygon_outline(s, by_menu=False):
    """The toolbar's ３Ｄ多角形 (or the menu's ３Ｄ多角形プラグイン, `by_menu`): a right-angled
    triangle entered in the plug-in by three clicks (its right angle at the top left) and Enter,
    then 立体化: the plan, which frames the model anew, draws the new part as that triangle (the
    sample's room small beside it): its top-left quarter filled, its bottom-right quarter empty,
    about half of the box around it filled."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    below = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
    if by_menu:
        s.menu(win, "ツール", "基本形状入力", "３Ｄ多角形プラグイン")
    else:
        s.click(c.on_top_named(s, win, "push button", "３Ｄ多角形"))
    plug_app, plug_win = t.wait_until(lambda: window_of(s, proc.pid, ""),
                                      "the polygon plug-in's window")
    c.settle(s)
    s.click(s.wait_find(plug_win, "check box", "多角形入力"))
    x, y, w, h = t.extents(plug_win)
    for fx, fy in ((0.3, 0.3), (0.6, 0.3), (0.3, 0.6)):
        s.click_at(x + int(w * fx), y + int(h * fy))
        time.sleep(0.3)
    s.key("Return")
    c.settle(s)
    s.click(s.wait_find(plug_win, "push button", "立体化"))
    t.wait_until(lambda: not s.windows(plug_app), "the plug-in's window to close", timeout=30)
    # Deselected, the part is drawn without its frame and handles; the plan frames the model
    # anew, so the part is read by its colour: what is not the ground's blue.
    s.menu(win, "編集", "選択解除")
    s.move_to(plan[0] + plan[2] // 2, plan[1] + plan[3] + 60)
    c.idle(s, app)
    W, H, data = s.grab(*below)
    xs, ys = [], []
    for yy in range(0, H, 2):
        for xx in range(0, W, 2):
            i = (yy * W + xx) * 4
            if not data[i] > data[i + 2] + 40:
                xs.append(xx)
                ys.append(yy)
    t.check(len(xs) > 50, "the plan draws nothing but its ground")
    sx, sy = sorted(xs), sorted(ys)
    n = len(xs)
    x0, x1, y0, y1 = sx[n // 100], sx[-1 - n // 100], sy[n // 100], sy[-1 - n // 100]
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    quarters = {k: 0 for k in ("top left", "top right", "bottom left", "bottom right")}
    for px, py in zip(xs, ys):
        quarters[("top " if py < my else "bottom ") + ("left" if px < mx else "right")] += 1
    filled = n / max(1, (x1 - x0 + 1) * (y1 - y0 + 1) / 4)
    print("the plan draws the model over (%d, %d)-(%d, %d), %.2f of that box filled; by quarter "
          "%s" % (x0, y0, x1, y1, filled, quarters))
    t.check(0.35 < filled < 0.7 and quarters["top left"] > 0.3 * n and
            quarters["bottom right"] < 0.05 * n,
            "the part of a triangle entered with its right angle at the top left is drawn over "
            "%.2f of its box, by quarter %s" % (filled, quarters))


def polygon_tool(s, tool):
    """The main window over the sample, its toolbar's ３Ｄ多角形 and, in the plug-in's window, the
    toolbar's `tool`; returns the main program's process, the plug-in and its window."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(c.on_top_named(s, win, "push button", "３Ｄ多角形"))
    plug_app, plug_win = t.wait_until(lambda: window_of(s, proc.pid, ""),
                                      "the polygon plug-in's window")
    c.settle(s)
    s.click(s.wait_find(plug_win, "check box", tool))
    return proc, plug_app, plug_win


def polygon_keys_held_back(s):
    """In the polygon plug-in, keys held with Alt leave the polygon being entered alone: after
    Alt+Enter (the properties, with nothing selected) and Alt+Escape the plug-in draws the
    polygon entered as before them, neither closed nor dropped; the plain Enter then closes it."""
    proc, _, plug_win = polygon_tool(s, "多角形入力")
    x, y, w, h = t.extents(plug_win)
    # Where the points go and the band entered runs, the pointer standing inside it.
    area = (x + int(w * 0.2), y + int(h * 0.2), int(w * 0.45), int(h * 0.5))
    away = (x + int(w * 0.42), y + int(h * 0.45))

    def drawn():
        W, H, data = s.grab(*area)
        return data

    def differing(a, b):
        return sum(1 for i in range(0, len(a), 4) if a[i:i + 3] != b[i:i + 3])
    s.move_to(*away)
    c.settle(s, quiet=0.3)
    empty = drawn()
    # Each point taken shows: with the pointer moved on, the band entered runs through it.
    for fx, fy in ((0.3, 0.3), (0.55, 0.3), (0.55, 0.6)):
        c.settle(s, quiet=0.3)
        before = drawn()
        s.click_at(x + int(w * fx), y + int(h * fy))
        s.move_to(*away)
        t.wait_until(lambda: drawn() != before,
                     "the band to run through the point clicked at (%.2f, %.2f)" % (fx, fy),
                     timeout=15)

    def entering():
        return any("次の点" in text for text in status_texts(s, plug_win))

    c.at_rest(s, entering, "the prompt for the next point",
              lambda: "the plug-in's status bar reading %s" % status_texts(s, plug_win))
    c.settle(s)
    entered = drawn()
    band = differing(entered, empty)
    for keys in ("alt+Return", "alt+Escape"):
        s.key(keys)
        c.settle(s)
        moved = differing(drawn(), entered)
        print("after %s %d points of the band's %d differ from the polygon entered; the status "
              "bar reads: %s" % (keys, moved, band, status_texts(s, plug_win)))
        t.check(band > 20 and moved < band // 5,
                "after %s the plug-in no longer draws the polygon being entered (%d of the band's "
                "%d points differ)" % (keys, moved, band))
        t.check(entering(), "%s ended the polygon's input: %s" % (keys, status_texts(s, plug_win)))
    s.key("Return")
    t.wait_until(lambda: not entering(), "Enter to close the polygon")
    t.check(proc.poll() is None, "the program ended")


def part_properties(s, app, win):
    """The selected part's 編集 > 属性編集 > プロパティ read and closed by キャンセル: its name, its
    place (X, Y, Z) and its size (幅, 奥行, 高さ)."""
    s.menu(win, "編集", "属性編集", "プロパティ")
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    read = {"name": c.text_of(s.wait_find(props, "text", "パーツ名(N):"))}
    # The place's fields are named by their captions, the size's stand after theirs.
    fields = [(k, s.wait_find(props, "text", k + ":")) for k in ("X", "Y", "Z")] + \
        [(k, s.wait_field(props, "text", k)) for k in ("幅", "奥行", "高さ")]
    for key, field in fields:
        read[key] = float(c.text_of(field).replace(",", ""))
    s.click(s.wait_find(props, "push button", "キャンセル"))
    t.wait_until(lambda: not t.showing(props), "the properties dialog to close", timeout=10)
    c.idle(s, app)
    return read


def window_on_far_wall(s, app, win):
    """A window (引き違い窓) dropped from the palette's 窓 tab on the sample room's far wall, where
    the plan draws it, and left selected; returns the plan, the point it was dropped at and a band
    of the plan along that wall."""
    import panel_controls as pc
    pc.choose_tab(s, app, win, "窓")
    plan = c.view_panes(s, win)[0]
    room = menus.room_extent(s, plan)
    at = (plan[0] + (room[0] + room[2]) // 2, plan[1] + room[1] + 4)
    c.drop_part(s, win, "引き違い窓", *at)
    c.idle(s, app)
    # A band along the wall (the window lets the sun's light in, which changes the shadows on
    # the floor below it).
    return plan, at, (plan[0], at[1] - 40, plan[2], 60)


def plan_picture(s, app, plan):
    """The screen once the program is at rest, the pointer away from the plan (which draws what
    lies under it)."""
    s.move_to(plan[0] + plan[2] // 2, plan[1] + plan[3] + 60)
    c.idle(s, app)
    return s.grab()[2]


def undo_leaves_window_alone(s, app, win, plan, band, alone, hung):
    """編集 > 元に戻す with the curtain hung: along the wall the plan draws what it drew with the
    window alone (`alone`, the window selected then: its selection marks aside), not what it drew
    with the curtain (`hung`)."""
    s.menu(win, "編集", "元に戻す")
    drawn = len(c.changed_points(alone, hung, band))

    def marks(p):
        # The window's selection marks in `alone`: its cyan frame, blue and orange handles.
        b, g, r = alone[p], alone[p + 1], alone[p + 2]
        return (r < 100 and g > 150 and b > 150) or (b > 200 and r < 80 and g < 120) or \
            (r > 200 and 100 < g < 200 and b < 80)
    left = len([p for p in c.changed_points(alone, plan_picture(s, app, plan), band)
                if not marks(p)])
    print("after 元に戻す %d points differ from the plan with the window alone, its selection "
          "marks aside (%d with the curtain)" % (left, drawn))
    t.check(drawn > 100 and left < drawn // 10, "after 元に戻す the plan still draws the curtain "
            "(%d points differ from the plan with the window alone, %d with the curtain)" %
            (left, drawn))


def curtain_into_model(s):
    """A window dropped on the room's far wall and selected, ツール > 基本形状入力 > カーテン・ブラ
    インド, the wizard's pages taken as they come and the curtain saved under a name of its own:
    the wizard closes, the part file is the user's own, under HOME, and the main window holds the
    curtain as its selected part, hung at the window: its プロパティ place it where the window's
    place it along the wall, on the window's face, from the window's level up, across the
    window's width (a little wider at most, its rail). The program folder (laid out for every
    user, though this user may write it) is left as it was installed: neither the curtain nor the
    wizard's remembered choices nor the palette's lists are written there. 元に戻す takes the
    curtain away: along the wall the plan draws what it drew with the window alone."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    installed = c.listing(s.data_dir)
    proc, app, win = c.main_window(s, sample=True)
    plan, at, band = window_on_far_wall(s, app, win)
    alone = plan_picture(s, app, plan)
    window = part_properties(s, app, win)
    name = "ac%d" % (os.getpid() % 100000)
    made = curtain_saved(s, proc, win, name)
    print("the curtain's part file:", made(s.home), made(s.data_dir))
    t.check(made(s.home), "no part file %s.k3d was written under the user's HOME %s (the program "
            "folder got %s)" % (name, s.home, made(s.data_dir)))
    c.at_rest(s, lambda: any(name in x for x in status_texts(s, win)),
              "the main window's status bar to name the curtain %s" % name,
              lambda: "the status bar reading %s" % status_texts(s, win), timeout=20)
    print("the status bar reads:", status_texts(s, win))
    hung = plan_picture(s, app, plan)
    curtain = part_properties(s, app, win)
    print("the window's properties: %s\nthe curtain's properties: %s" % (window, curtain))
    t.check(curtain["name"] == name, "the part selected after the wizard is %r, not the curtain %r"
            % (curtain["name"], name))
    t.check(abs(curtain["X"] - window["X"]) < 0.1 * window["幅"] and
            abs(curtain["Y"] - window["Y"]) <= window["奥行"] and
            0 <= curtain["Z"] <= window["Z"] and
            window["幅"] <= curtain["幅"] <= 1.4 * window["幅"],
            "the curtain made for the selected window stands at (%.0f, %.0f, %.0f), %.0f wide; the "
            "window at (%.0f, %.0f, %.0f), %.0f wide and %.0f deep" %
            (curtain["X"], curtain["Y"], curtain["Z"], curtain["幅"], window["X"], window["Y"],
             window["Z"], window["幅"], window["奥行"]))
    t.check(proc.poll() is None, "the program ended")
    written = c.changes(installed, c.listing(s.data_dir))
    t.check(not written, "the program folder was written into: %s" % written[:12])
    undo_leaves_window_alone(s, app, win, plan, band, alone, hung)


def curtain_saved(s, proc, win, name):
    """ツール > 基本形状入力 > カーテン・ブラインド, the wizard's pages taken as they come (次へ) and
    the curtain saved as `name`, up to the wizard's close; returns a function giving the part
    files of that name under a folder."""
    s.menu(win, "ツール", "基本形状入力", "カーテン・ブラインド")
    pages = []
    wizard = None
    for _ in range(10):
        wizard = t.wait_until(lambda: window_of(s, proc.pid, ""), "the curtain wizard's window")
        wizard_app, w = wizard
        c.settle(s)
        save = next((b for b in s.find_all(w, "push button", "保存") if t.enabled(b)), None)
        if save is not None:
            break
        forward = next((b for b in s.find_all(w, "push button", "次へ", exact=False)
                        if t.enabled(b)), None)
        t.check(forward is not None, "the wizard's page %r has neither 次へ nor 保存" % w.name)
        pages.append(w.name)
        page = c.tree_signature(s, wizard_app)
        s.click(forward)
        t.wait_until(lambda: c.tree_signature(s, wizard_app) != page,
                     "the wizard's next page after 次へ on %r" % w.name)
    print("the wizard's pages:", pages)
    t.check(save is not None, "the wizard never came to 保存")
    c.type_into(s, s.wait_find(w, "text", "ファイル名(F):"), name)
    s.click(save)
    # The part goes into the user's own copy of the library's folder.
    def made(top):
        return [os.path.join(d, f) for d, _, files in os.walk(top) for f in files
                if f == name + ".k3d"]
    t.wait_until(lambda: not s.windows(wizard_app), "the wizard to close", timeout=30)
    return made


def selection_frame(s, region):
    """The left and right ends of the selected part's cyan frame in `region` of the plan."""
    W, H, data = s.grab(*region)
    xs = sorted(region[0] + (i // 4) % W for i in range(0, len(data), 4)
                if data[i + 2] < 100 and data[i + 1] > 150 and data[i] > 150)
    t.check(len(xs) > 20, "the plan draws no selection frame in %s" % (region,))
    return xs[len(xs) // 50], xs[-1 - len(xs) // 50]


def curtain_on_window(s):
    """A window (引き違い窓) dropped from the palette on the room's far wall, selected; the curtain
    wizard's pages taken as they come (its 取り付け方 自動 fits the curtain to the window's frame)
    and the curtain saved: along the wall, the plan frames the curtain selected over the window
    it framed selected, end to end, a little wider at most (its rail). 元に戻す takes it away: the plan is drawn as with the window
    alone."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan, at, below = window_on_far_wall(s, app, win)
    alone = plan_picture(s, app, plan)
    window = selection_frame(s, below)
    name = "ac%d" % (os.getpid() % 100000)
    curtain_saved(s, proc, win, name)
    c.at_rest(s, lambda: any(name in x for x in status_texts(s, win)),
              "the main window's status bar to name the curtain %s" % name,
              lambda: "the status bar reading %s" % status_texts(s, win), timeout=20)
    hung = plan_picture(s, app, plan)
    curtain = selection_frame(s, below)
    print("along the wall the plan frames the window selected from %d to %d (dropped at %d), the "
          "curtain from %d to %d" % (window + (at[0],) + curtain))
    wide, middle = window[1] - window[0], (window[0] + window[1]) / 2
    t.check(curtain[0] <= window[0] + 5 and curtain[1] >= window[1] - 5 and
            curtain[1] - curtain[0] <= 1.4 * wide and abs((curtain[0] + curtain[1]) / 2 - middle) < 15,
            "along the wall the plan frames the curtain made for the selected window from %d to "
            "%d, the window from %d to %d" % (curtain + window))
    undo_leaves_window_alone(s, app, win, plan, below, alone, hung)


def text_into_model(s):
    """The toolbar's ３Ｄ文字生成: a word typed in the plug-in's dialog and OK: the dialog closes and
    the main window holds the new part, selected and drawn in the plan."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    before = s.colours(*plan)
    parts_before = status_texts(s, win)
    s.click(c.on_top_named(s, win, "push button", "３Ｄ文字生成"))
    plug_app, dlg = t.wait_until(lambda: window_of(s, proc.pid, "３Ｄ文字"), "the 3D text dialog")
    c.settle(s)
    c.type_into(s, s.wait_find(dlg, "text", "文字(T):"), "ABC")
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not s.windows(plug_app), "the plug-in's dialog to close", timeout=30)
    c.settle(s)
    texts = status_texts(s, win)
    print("the status bar read %s and reads %s" % (parts_before, texts))
    t.check(texts != parts_before and any(x.startswith("(") and "root" not in x for x in texts),
            "the status bar names no new part as the selection: %s" % texts)
    after = s.colours(*plan)
    changed = sum(abs(before.get(k, 0) - after.get(k, 0)) for k in set(before) | set(after))
    print("the plan's colour counts changed by %d samples" % changed)
    t.check(changed > 100, "the plan looks as before: the text did not reach the model")
    t.check(proc.poll() is None, "the program ended")


def text_made(s, proc, app, win, word, by_menu=False):
    """The toolbar's ３Ｄ文字生成 (or the menu's ３Ｄ文字プラグイン, `by_menu`), `word` typed in the
    plug-in's dialog and OK; then, with the new part selected, 編集 > 属性編集 > プロパティ read:
    the part's width (幅), the dialog closed by キャンセル."""
    if by_menu:
        s.menu(win, "ツール", "基本形状入力", "３Ｄ文字プラグイン")
    else:
        s.click(c.on_top_named(s, win, "push button", "３Ｄ文字生成"))
    plug_app, dlg = t.wait_until(lambda: window_of(s, proc.pid, "３Ｄ文字"), "the 3D text dialog")
    c.settle(s)
    c.type_into(s, s.wait_find(dlg, "text", "文字(T):"), word)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not s.windows(plug_app), "the plug-in's dialog to close", timeout=30)
    c.idle(s, app)
    width = part_properties(s, app, win)["幅"]
    print("the part %s is %.1f wide" % (word, width))
    return width


def text_letters(s, by_menu=False):
    """The toolbar's ３Ｄ文字生成 (or the menu's ３Ｄ文字プラグイン, `by_menu`) makes a part of the
    letters typed, each at its place along the
    line: the part of WWWWWW reaches four letters' steps beyond the part of WW (a step being
    how much wider WW is than W), and the part of W is wider than the part of I (each width read
    in the new part's プロパティ). 編集 > 元に戻す takes the part of WW away: the whole model
    framed again (全体表示 > すべての図面) draws the plan as the sample framed so drew it."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.idle(s, app)
    framed = s.grab(*plan)[2]
    two = text_made(s, proc, app, win, "WW", by_menu)
    undo_frames_the_sample(s, app, win, plan, framed, "text")
    one = text_made(s, proc, app, win, "W", by_menu)
    six = text_made(s, proc, app, win, "WWWWWW", by_menu)
    narrow = text_made(s, proc, app, win, "I", by_menu)
    # Each letter more takes the line of text one letter's step further.
    steps = (six - two) / max(1e-6, two - one)
    print("WWWWWW reaches %.2f steps of a letter beyond WW" % steps)
    t.check(3.6 < steps < 4.4 and one > 1.3 * narrow,
            "the text parts of W, WW, WWWWWW and I are %.1f, %.1f, %.1f and %.1f wide" %
            (one, two, six, narrow))
    t.check(proc.poll() is None, "the program ended")


PUBLISHING_SETTINGS = r"Software\Vardello\Roomcast\Converter"
OPEN_AREA_OK = "<respons><id>0</id><msg>OK</msg></respons>"


def start_smartphone_export(s, win):
    """The publishing service's stand-in, then ファイル > エクスポート > スマートフォンで見る up to
    the converter's first box; returns the box and what the service saw."""
    port, requests = m.start_webservice(s, "publishing", {
        "uplist.pl": [["upcheck", OPEN_AREA_OK], ["", OPEN_AREA_OK]],
        "uplist-ar.pl": [["upcheck", OPEN_AREA_OK],
                         ["", '<?xml version="1.0" encoding="CP932"?>\n<data><respons><file_id>7'
                              '</file_id><access_code>OP0007</access_code></respons></data>\n']]})
    m.write_values(s, PUBLISHING_SETTINGS, {"ServiceHost": "127.0.0.1", "ServicePort": port,
                                            "ServiceSecurePort": port})
    s.menu(win, "ファイル", "エクスポート", "スマートフォンで見る")
    # The suite installs no floor-plan editor: the converter says so, and goes on.
    box = s.wait_window(c.PRODUCT, roles=("alert",), exact=True)
    print("the converter says first:", c.box_text(s, box))
    return box, requests


def screen_picture(s, region):
    """A region of the screen as (width, height, RGB rows)."""
    import outputs_table as ot
    return region[2], region[3], ot.screen_rgb(s, region)


def scaled_picture(s, picture, size):
    """`picture` (width, height, RGB rows) scaled by ImageMagick to `size`, as RGB rows."""
    import subprocess
    w, h, rgb = picture
    out = subprocess.run(["convert", "-size", "%dx%d" % (w, h), "-depth", "8", "rgb:-",
                          "-resize", "%dx%d!" % size, "-depth", "8", "rgb:-"],
                         input=rgb, capture_output=True)
    t.check(out.returncode == 0, "ImageMagick does not scale the screen's picture")
    return out.stdout


def upload_to_open_area(s, win):
    """ファイル > エクスポート > スマートフォンで見る, the open area, the upload dialog's registrant
    and data name, 登録: the publishing service gets the scene package (a ZIP holding the scene),
    and the program says the upload is done. Returns the start dialog, the upload's fields, the
    package's bytes and the scene's name in it."""
    import io
    import zipfile
    box, requests = start_smartphone_export(s, win)
    s.click(s.wait_find(box, "push button", "OK"))
    start = s.wait_window("Roomcastサーバーへの登録", roles=("dialog",))
    s.click(s.wait_find(start, "radio button", "無料で使う", exact=False))
    s.click(s.wait_find(start, "push button", "3Dデータの登録手続き"))
    upload = s.wait_window("オープンエリアに登録する", roles=("dialog",))
    c.type_into(s, s.wait_find(upload, "text", "登録者名※"), "yamada")
    c.type_into(s, s.wait_find(upload, "text", "データ名※"), "sample-room")
    s.click(s.wait_find(upload, "push button", "登録"))
    done = s.wait_window("Roomcastサーバーへの登録", roles=("alert",), timeout=90)
    said = c.box_text(s, done)
    print("the converter says:", said)
    t.check("完了" in said, "the upload ends with %r" % said)
    s.click(s.wait_find(done, "push button", "OK"))
    uploads = [r for r in requests() if r["fields"].get("mode") == "upload"]
    t.check(uploads, "no upload reached the service: %s" % requests())
    fields = uploads[0]["fields"]
    t.check(fields.get("user") == "yamada" and fields.get("title") == "sample-room",
            "the upload names %r and %r" % (fields.get("user"), fields.get("title")))
    t.check("file1:file" in fields and "file2:file" in fields,
            "the upload holds the files %s" % sorted(fields))
    with open(fields["file1:file"], "rb") as f:
        archive = f.read()
    try:
        names = zipfile.ZipFile(io.BytesIO(archive)).namelist()
    except zipfile.BadZipFile as e:
        t.fail("the scene package is no ZIP archive: %s" % e)
    print("the scene package holds:", names)
    t.check(any(n.endswith("house.rmc") for n in names), "the package holds no scene: %s" % names)
    scene = next(n for n in names if n.endswith("house.rmc"))
    return start, fields, archive, scene


def smartphone_export(s):
    """ファイル > エクスポート > スマートフォンで見る, the open area, the upload dialog's registrant
    and data name, 登録: the publishing service gets the scene package (a ZIP holding the scene)
    and a thumbnail, and the program says the upload is done; the next upload dialog names the
    registrant again."""
    import io
    import zipfile
    proc, app, win = c.main_window(s, sample=True)
    panes = {"plan": c.view_panes(s, win)[0], "perspective": c.view_panes(s, win)[-1]}
    seen = {k: screen_picture(s, pane) for k, pane in panes.items()}
    start, fields, archive, scene = upload_to_open_area(s, win)
    t.check(len(zipfile.ZipFile(io.BytesIO(archive)).read(scene)) > 1000, "the scene is almost empty")
    # The package's scene ends with the model's extent (six floats, millimetres: its lowest and
    # highest corner): it spans the sample room (4.5 m by 3.6 m inside, 2.4 m high) with its
    # walls, not much beyond.
    import struct
    import outputs_table as ot
    low_high = struct.unpack("<6f", zipfile.ZipFile(io.BytesIO(archive)).read(scene)[-24:])
    spans = tuple(b - a for a, b in zip(low_high[:3], low_high[3:]))
    print("the scene's extent: %s, spanning %s" % (low_high, spans))
    t.check(all(room <= span <= 1.5 * room for span, room in zip(spans, ot.ROOM_MM)),
            "the scene's extent spans %s, not the room of %s with its walls" % (spans, ot.ROOM_MM))
    thumb = t.file_magic(fields["file2:file"])
    t.check(thumb in ("png", "jpeg", "bmp"), "the thumbnail is %s, not a picture" % thumb)
    # The thumbnail is the perspective the screen showed, scaled: more like it than like the plan.
    import outputs_table as ot
    kind, w, h, rgb = ot.read_picture(fields["file2:file"])
    like = {k: ot.likeness(rgb, scaled_picture(s, picture, (w, h)), (w, h), (w, h))
            for k, picture in seen.items()}
    print("the thumbnail (%s, %d x %d) is like the panes %s" % (kind, w, h, like))
    t.check(like["perspective"] >= 0.6 and like["perspective"] > like["plan"] + 0.1,
            "the thumbnail is not the perspective scaled (alike %.2f; the plan %.2f)" %
            (like["perspective"], like["plan"]))
    # The registrant of an upload that went through is remembered: the next upload dialog of the
    # still open start dialog opens with it.
    t.wait_until(lambda: not any("オープンエリアに登録する" in (w.name or "") for w in s.windows()),
                 "the upload dialog to close after its upload")
    s.click(s.wait_find(start, "push button", "3Dデータの登録手続き"))
    again = s.wait_window("オープンエリアに登録する", roles=("dialog",))
    registrant = s.wait_find(again, "text", "登録者名※")
    try:
        t.wait_until(lambda: c.text_of(registrant) == "yamada",
                     "the next upload dialog to name the remembered registrant", timeout=10)
    except t.ScenarioFailure:
        t.fail("the next upload dialog's registrant is %r, not the remembered 'yamada'"
               % c.text_of(registrant))



def smartphone_export_lights(s):
    """光源設定's 追加 makes the lights 消える光 and 窓辺の光, 削除 takes 消える光 away again; the scene
    package that スマートフォンで見る uploads then carries 窓辺の光 among its lights, named as the
    dialog names it, and not the light deleted."""
    import io
    import zipfile
    proc, app, win = c.main_window(s, sample=True)
    dlg, before = menus.light_names(s, app, win)
    menus.name_light(s, app, dlg, "追加", "新規作成", "消える光")
    menus.name_light(s, app, dlg, "追加", "新規作成", "窓辺の光")
    s.click(s.wait_find(dlg, "list item", "消える光"))
    s.click(s.wait_find(dlg, "push button", "削除", exact=False))
    box = s.wait_window("光源の削除", roles=("alert",), exact=True)
    s.click(s.wait_find(box, "push button", "OK"))
    t.wait_until(lambda: s.find(dlg, "list item", "消える光") is None,
                 "the list to let 消える光 go")
    menus.close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    dlg, after = menus.light_names(s, app, win)
    print("the lights before: %s; after: %s" % (before, after))
    t.check(after == before + ["窓辺の光"], "the model's lights are %s" % after)
    menus.close_dialog(s, app, dlg, "キャンセル")
    start, fields, archive, scene = upload_to_open_area(s, win)
    data = zipfile.ZipFile(io.BytesIO(archive)).read(scene)
    # The package writes its names in the system's code page.
    names = {n: n.encode("cp932") in data for n in ("窓辺の光", "消える光")}
    print("the scene names the lights:", names)
    t.check(names["窓辺の光"], "the scene package has no light 窓辺の光, the light made after the "
            "deleted one")
    t.check(not names["消える光"], "the scene package still has the deleted light 消える光")

if __name__ == "__main__":
    t.run({"rendering_client": rendering_client, "render_settings_fields": render_settings_fields,
           "rendered_picture_mail": rendered_picture_mail,
           "rendered_picture_print": rendered_picture_print,
           "rendering_beside_editing": rendering_beside_editing,
           "rendering_hides_editing": rendering_hides_editing,
           "automatic_lights_without_scene": automatic_lights_without_scene,
           "polygon_into_model": polygon_into_model, "curtain_into_model": curtain_into_model,
           "curtain_on_window": curtain_on_window,
           "polygon_outline": polygon_outline,
           "text_letters": text_letters,
           "polygon_keys_held_back": polygon_keys_held_back,
           "text_into_model": text_into_model,
           "smartphone_export": smartphone_export,
           "smartphone_export_lights": smartphone_export_lights})
