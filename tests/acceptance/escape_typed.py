"""A value typed into a dialog and thrown away by Escape: the dialog goes without checking it and
without giving it to the model."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import menus
import tlaccept as t
import toolbars


def light_brightness(s):
    """設定 > 光源設定 with 5 typed over the 明るさ of the light it opens (a value it takes) and
    Escape at once, the field never left: the perspective as light as before the dialog; then
    the same 5 left by Tab and キャンセル as a control: the dialog had the value darken the pane
    while it was open, so a value taken on the way out would show."""
    proc, app, win = menus.start(s)
    pane = menus.perspective_alone(s, win)
    c.idle(s, app)
    lit = toolbars.lightness(s, pane)
    picture = toolbars.pane_picture(s, pane)

    def opened():
        s.menu(win, "設定", "光源設定")
        dlg = s.wait_window("光源設定", roles=("dialog",), app=app, exact=True)
        c.settle(s, quiet=0.4)
        return dlg, menus.numeric_field(s, dlg, t.label_of(
            s.wait_find(dlg, "label", "明るさ", exact=False)))

    dlg, field = opened()
    print("光源設定's 明るさ reads %r" % c.text_of(field))
    warned = c.typed_and_escaped(s, app, dlg, field, "5", "光源設定")
    c.idle(s, app)
    kept = toolbars.lightness(s, pane)
    share = menus.changed_fraction(picture, toolbars.pane_picture(s, pane))
    dlg, field = opened()
    c.type_into(s, field, "5")
    s.key("Tab")
    dimmed = t.wait_until(lambda: (lambda v: v if v < lit - 4 else None)(
        toolbars.lightness(s, pane)), "the perspective to darken with the 明るさ 5 left by Tab")
    menus.close_dialog(s, app, dlg, "キャンセル")
    c.idle(s, app)
    print("the perspective's lightness: %.1f; after 5 typed and Escape %.1f (%.3f of it "
          "differing); with 5 left by Tab %.1f" % (lit, kept, share, dimmed))
    t.check(not warned, "Escape in 光源設定 with 5 typed over 明るさ showed the range message")
    t.check(share < 0.01, "after 5 typed over 光源設定's 明るさ and Escape the perspective differs "
            "by %.3f from what it drew before (lightness %.1f, then %.1f)" % (share, lit, kept))
    t.check(proc.poll() is None, "the program ended")


def box_width(s):
    """A box drawn on the plan; 属性編集 > プロパティ with abc typed over its 幅 and Escape: the
    dialog goes without the range message 入力値範囲オーバー for the text thrown away, and the
    box's handles stand where they stood."""
    proc, app, win = menus.start(s)
    plan, p0, p1, region = menus.plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    drawn = t.wait_until(lambda: menus.green_box(s, plan), "the box's handles on the plan")
    dlg = menus.open_dialog(s, app, win, menus.ATTRIBUTES + ("プロパティ",), "直方体プロパティ")
    warned = c.typed_and_escaped(s, app, dlg, menus.numeric_field(s, dlg, "幅"), "abc",
                                 "直方体プロパティ")
    c.idle(s, app)
    after = t.wait_until(lambda: menus.green_box(s, plan), "the box's handles after Escape")
    print("the box spans %s on the plan; after abc typed over 幅 and Escape %s" % (drawn, after))
    t.check(not warned, "Escape in 直方体プロパティ with abc typed over 幅 showed the range message "
            "入力値範囲オーバー for a text that was thrown away")
    t.check(all(abs(a - b) <= 3 for a, b in zip(after, drawn)),
            "after Escape the box spans %s on the plan, not %s" % (after, drawn))
    t.check(proc.poll() is None, "the program ended")


def part_light_saturation(s):
    """The dining set given a light by 属性編集 > パーツの光源設定 (光源を持つ and OK); opened again,
    a 彩度 typed over the one the light has and Escape at once, the field never left: the dialog
    opened once more shows the light's 彩度 as before, and 400 typed over 色相 (above its range)
    and Escape goes without the range message 入力値範囲オーバー."""
    proc, app, win = menus.start(s, c.copy_sample(s), sample=False)
    item = menus.ATTRIBUTES + ("パーツの光源設定",)
    title = "パーツの光源設定"

    def opened():
        menus.dining_selected(s, win)
        return menus.open_dialog(s, app, win, item, title)

    def field(dlg, caption):
        return menus.numeric_field(s, dlg, t.label_of(s.wait_find(dlg, "label", caption,
                                                                  exact=False)))

    dlg = opened()
    has = s.wait_find(dlg, "check box", "光源を持つ", exact=False)
    if not t.checked(has):
        s.click(has)
        t.wait_until(lambda: t.checked(has), "光源を持つ to be ticked")
    menus.close_dialog(s, app, dlg, "OK")
    dlg = opened()
    kept = c.text_of(field(dlg, "彩度"))
    typed = "7" if kept.strip() != "7" else "8"
    warned = c.typed_and_escaped(s, app, dlg, field(dlg, "彩度"), typed, title)
    c.idle(s, app)
    dlg = opened()
    shown = c.text_of(field(dlg, "彩度"))
    hue_warned = c.typed_and_escaped(s, app, dlg, field(dlg, "色相"), "400", title)
    c.idle(s, app)
    print("パーツの光源設定's 彩度 reads %r; after %s typed and Escape %r" % (kept, typed, shown))
    t.check(shown == kept, "after %s typed over パーツの光源設定's 彩度 and Escape the dialog opened "
            "again shows %r, not the light's %r" % (typed, shown, kept))
    t.check(not warned and not hue_warned, "Escape in パーツの光源設定 with a value typed showed the "
            "range message 入力値範囲オーバー for a value that was thrown away")
    t.check(proc.poll() is None, "the program ended")


SCENARIOS = {"light_brightness": light_brightness, "box_width": box_width,
             "part_light_saturation": part_light_saturation}

if __name__ == "__main__":
    t.run(SCENARIOS)
