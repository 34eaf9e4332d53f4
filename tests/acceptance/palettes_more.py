"""The palettes beyond their left panel's buttons: the texture palette's tile slider, found by its
tool tip (the tile size it stands at) and moved by its arrows and its thumb."""

import time

import common as c
import tlaccept as t

# The tile sizes the slider steps through, smallest first (its tool tip shows the one it is at).
TILE_SIZES = ("0.5倍", "0.75倍", "自動", "1.25倍", "1.5倍", "2倍", "3倍", "4倍", "5倍")


def kind_tabs(s, win):
    """The palette kinds' tabs down the palette's left edge, top to bottom (パーツ, テクスチャ,
    カラー, ウォーク as their pictures read)."""
    wx, wy, ww, wh = t.extents(win)
    tabs = [a for a in s.find_all(win, "label")
            if t.extents(a)[0] == wx and 0 < t.extents(a)[2] < 60 and t.extents(a)[1] > wy + wh // 2]
    t.check(len(tabs) >= 2, "the palette's left edge shows %d kind tabs" % len(tabs))
    return sorted(tabs, key=lambda a: t.extents(a)[1])


def tile_controls(s, win):
    """The tile slider's pieces, each showing the size in its tool tip: (track, thumb, arrows)."""
    pieces = [a for a in s.find_all(win, None, None) if (a.description or "") in TILE_SIZES]
    t.check(pieces, "no control of the texture palette tells a tile size in its tool tip")
    track = max(pieces, key=lambda a: t.extents(a)[2])
    thumbs = [a for a in pieces if 0 < t.extents(a)[2] <= 8]
    arrows = sorted((a for a in pieces if 8 < t.extents(a)[2] <= 20), key=lambda a: t.extents(a)[0])
    return track, thumbs, arrows


def size_shown(s, win):
    track, _, _ = tile_controls(s, win)
    return track.description


def tile_slider(s):
    """The texture palette's tile slider shows, its left arrow steps the tile size up by one and
    its thumb dragged to the left makes the tiles larger still."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(kind_tabs(s, win)[1])
    c.settle(s)
    track, thumbs, arrows = tile_controls(s, win)
    x, y, w, h = t.extents(track)
    before = track.description
    print("the slider stands at %s, at %s" % (before, (x, y, w, h)))
    # A user sees the slider: its track, thumb and arrows are drawn, not a flat patch.
    drawn = len(s.colours(x, y, w, h, step=1))
    hit = s.hit(t.toplevel_of(track), x + w // 2, y + h // 2)
    t.check(s.on_top(track, x + w // 2, y + h // 2),
            "the tile slider is not on top where it stands: a click there reaches %s at %s" %
            (t.describe(hit), t.extents(hit)))
    t.check(drawn >= 4, "the tile slider's place shows %d colours: it is not drawn" % drawn)
    t.check(arrows, "the tile slider shows no arrows")
    s.click(arrows[0])
    c.settle(s)
    stepped = size_shown(s, win)
    t.check(TILE_SIZES.index(stepped) == TILE_SIZES.index(before) + 1,
            "the left arrow took the size from %s to %s" % (before, stepped))
    t.check(thumbs, "the tile slider shows no thumb")
    thumb = thumbs[0]
    tx, ty, tw, th = t.extents(thumb)
    s.drag(thumb, tx + tw // 2 - 12, ty + th // 2)
    c.settle(s)
    dragged = size_shown(s, win)
    print("sizes: %s, then %s by the arrow, %s by the thumb" % (before, stepped, dragged))
    t.check(TILE_SIZES.index(dragged) > TILE_SIZES.index(stepped),
            "the thumb dragged to the left took the size from %s to %s" % (stepped, dragged))


if __name__ == "__main__":
    t.run({"tile_slider": tile_slider})
