"""Walk paths as the model keeps them: the eye height 軌跡の再生 asks for a path drawn on the plan,
in millimetres whatever unit the lengths are shown in, judged by where the camera stands once the
path has been walked; and a path the timeline keeps with はい when its path list chooses another,
judged by the file the quit saves."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import menus  # noqa: E402
import tlaccept as t  # noqa: E402


def auto_play_listed(s, app, win):
    """The paths ウォークスルー > 自動再生 offers, the dialog then closed by キャンセル."""
    dlg = menus.open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
    names = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    menus.close_dialog(s, app, dlg, "キャンセル")
    return names


# The eye heights 軌跡の再生 offers, in millimetres: the adult's and the child's.
HEIGHTS_MM = {"大人": 1500, "子供": 800}
# Points of the walk's plan on the bare floor of the sample room, clear of the rug and the
# dining set: the path walks on the floor.
ON_THE_FLOOR = ((0.2, 0.4), (0.2, 0.65), (0.8, 0.65))
UNITS = {"millimetres": ("ﾐﾘﾒｰﾄﾙ", 1), "centimetres": ("ｾﾝﾁﾒｰﾄﾙ", 10)}


def path_walked_at(s, app, win, option):
    """Walking, a path drawn by clicks on the floor of the plan and a right click; 軌跡の再生 with
    `option` chosen and すぐに再生する ticked, and OK: the path is walked to its end, and the walk
    ended. Gives the height the box showed and the eye's Ｚ as 視点数値設定 then shows it."""
    import toolbars
    toolbars.walking()(s, win)
    toolbars.path_by_clicks(s, app, win, by_menu=True, points=ON_THE_FLOOR)
    box = s.wait_window("軌跡の再生", roles=("dialog",), app=app, exact=True)
    choice = s.wait_find(box, "radio button", option)
    if not t.checked(choice):
        s.click(choice)
        t.wait_until(lambda: t.checked(choice), "%s to be chosen" % option)
    play = s.wait_find(box, "check box", "すぐに再生する")
    if not t.checked(play):
        s.click(play)
        t.wait_until(lambda: t.checked(play), "すぐに再生する to be ticked")
    c.settle(s, quiet=0.4)
    shown = c.text_of(s.wait_find(box, "text"))
    pane = c.view_panes(s, win)[-1]
    before = menus.pane_picture(s, pane)
    s.click(s.wait_find(box, "push button", "OK"))
    # OK takes the height shown, or answers with a box of what it refuses.
    def others():
        return [b for b in c.boxes(s, app) if not t.same(b, box)]
    ended = c.at_rest(s, lambda: others() or
                      (not any(t.same(w, box) for w in s.windows(app)) and "closed"),
                      "軌跡の再生 to close on OK")
    t.check(ended == "closed", "軌跡の再生's OK with %s (%s mm shown) refuses the height: %s" %
            (option, shown, [c.box_text(s, b) for b in others()]))
    c.settle(s)
    menus.played_to_the_end(s, app, pane, before, "the path drawn")
    s.menu(win, "ウォークスルー", "終了")
    c.idle(s, app)
    return shown, c.camera_numbers(s, app, win)["eye"][2]


def play_height(unit):
    """設定 > 環境設定's length unit chosen and OK; a path drawn on the floor of the walk's plan
    and walked at 軌跡の再生's 大人, then another at its 子供: the walks end with the eye, as
    視点数値設定 reads it in the unit chosen, at least as high as the adult's 1500 mm, and as much
    lower on the child's walk as 800 mm is below 1500 mm."""
    caption, per_unit = UNITS[unit]

    def row(s):
        proc, app, win = menus.start(s)
        menus.length_unit_chosen(s, app, win, caption)
        c.idle(s, app)
        walked = {option: path_walked_at(s, app, win, option) for option in HEIGHTS_MM}
        print("in %s 軌跡の再生 showed, and the walks ended with the eye at Ｚ: %s" %
              (unit, walked))
        adult, child = walked["大人"][1], walked["子供"][1]
        lower = (HEIGHTS_MM["大人"] - HEIGHTS_MM["子供"]) / per_unit
        t.check(adult >= HEIGHTS_MM["大人"] / per_unit and abs(adult - child - lower) <= 1,
                "in %s the paths walked at 軌跡の再生's 大人 and 子供 (shown %s) end with the eye "
                "at Ｚ %g and %g: not above %g and %g lower" %
                (unit, {k: v[0] for k, v in walked.items()}, adult, child,
                 HEIGHTS_MM["大人"] / per_unit, lower))
    return row


def timeline_kept_path_saved(s):
    """軌跡作成(タイムスケール方式) on a copy of the sample, a path named 時間軸の道 kept by OK and
    the model saved by 上書き保存; again, the new path named 庭へ, the timeline's path list then
    set to 時間軸の道, and its question 軌跡は変更されています。変更を保存しますか？ answered
    はい; the timeline closed by キャンセル, and the program ended with はい to what the quit
    asks. Started again on the file, 自動再生 lists 庭へ: the path kept was a
    change of the model, which the quit saved."""
    path = c.copy_sample(s)
    proc, app, win = menus.start(s, path, sample=False)
    first, name = "時間軸の道", "庭へ"
    menus.close_dialog(s, app, menus.named_timeline_path(s, app, win, first), "OK")
    # Saved, the model holds no change the quit would ask about.
    s.menu(win, "ファイル", "上書き保存")
    c.idle(s, app)
    before = auto_play_listed(s, app, win)
    t.check(first in before and name not in before, "after 軌跡作成(タイムスケール方式) of %s, "
            "OK and 上書き保存, 自動再生 lists %s" % (first, before))
    form = menus.named_timeline_path(s, app, win, name)
    c.idle(s, app)
    combo = min(s.find_all(form, "combo box"), key=lambda a: t.extents(a)[1])
    cx, cy, cw, ch = t.extents(combo)
    s.click_at(cx + cw - 6, cy + ch // 2)
    c.settle(s, quiet=0.4)
    items = t.wait_until(lambda: [i for i in s.find_all(combo, "list item")
                                  if t.extents(i)[2] > 0], "the timeline's path list to open")
    other = next((i for i in items if t.label_of(i) == first), None)
    t.check(other, "the timeline's path list does not offer %s: %s" %
            (first, [t.label_of(i) for i in items]))
    print("the timeline's path list offers %s" % [t.label_of(i) for i in items])
    s.click(other)
    box = c.at_rest(s, lambda: next((b for b in c.boxes(s, app)
                                     if "軌跡は変更されています" in c.box_text(s, b)), None),
                    "the timeline to ask whether to keep the new path",
                    lambda: "the boxes %s" % [c.box_text(s, b) for b in c.boxes(s, app)])
    s.click(s.wait_find(box, "push button", "はい"))
    t.wait_until(lambda: not any(t.same(b, box) for b in c.boxes(s, app)),
                 "the question to close on はい")
    c.idle(s, app)
    menus.close_dialog(s, app, form, "キャンセル")
    c.answer_if_asked(s, "保存確認", "いいえ")
    c.idle(s, app)
    kept = auto_play_listed(s, app, win)
    t.check(name in kept, "after はい to the timeline's question and its キャンセル, 自動再生 "
            "lists %s, not %s" % (kept, name))
    asked = menus.quit_answered(s, app, win, proc, "はい")
    proc, app, win = menus.start(s, path, sample=False)
    after = auto_play_listed(s, app, win)
    print("the quit asked %r; 自動再生 listed %s before, %s after the timeline, %s in the file "
          "opened again" % (asked, before, kept, after))
    t.check(name in after, "the path %s kept with はい is not in the file the quit left (自動再生 "
            "of the file opened again lists %s; the quit asked %r)" % (name, after, asked))


if __name__ == "__main__":
    rows = {"timeline_kept_path_saved": timeline_kept_path_saved}
    rows.update({"play_height_" + unit: play_height(unit) for unit in UNITS})
    t.run(rows)
