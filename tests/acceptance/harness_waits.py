"""The harness's own waits, on screens and programs made up here: the settle that lets a text
caret blink but starts again on any other change, the rest that a program hiding its window
after it showed does not hold off, and the hand-off that retries only what a later try may
change. A clock of its own stands in for the machine's, so no wait here takes real time."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import subprocess
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import tlaccept as t  # noqa: E402

W, H = 200, 120


def screen(*marks):
    """A grey screen W x H with the rectangles `marks` (x, y, w, h) drawn black."""
    data = bytearray(b"\x80\x80\x80\x00" * (W * H))
    for x, y, w, h in marks:
        for row in range(y, y + h):
            data[(row * W + x) * 4:(row * W + x + w) * 4] = b"\x00\x00\x00\x00" * w
    return bytes(data)


CARET = (50, 40, 1, 14)


class Clock:
    """Time that passes only when a wait sleeps."""

    def __init__(self):
        self.now = 1000.0

    def monotonic(self):
        return self.now

    def sleep(self, seconds):
        self.now += seconds


class WithClock(unittest.TestCase):
    def setUp(self):
        self.clock = Clock()
        self.kept = time.monotonic, time.sleep
        time.monotonic, time.sleep = self.clock.monotonic, self.clock.sleep

    def tearDown(self):
        time.monotonic, time.sleep = self.kept


class Screen:
    """A session whose screen at each moment is what `frame(seconds since the start)` draws."""

    screen_w = W

    def __init__(self, clock, frame):
        self.clock, self.frame, self.start = clock, frame, clock.now

    def grab(self):
        return W, H, self.frame(self.clock.now - self.start)


def blinking(at):
    """A focused field's caret, shown for half a second and hidden for the next."""
    return int(at * 2) % 2 == 0


class Settle(WithClock):
    # What the screen does, the least and the most time settle(quiet=0.8, timeout=10) takes.
    CASES = [
        ("a still screen", lambda at: screen(), 0.8, 1.2),
        ("a caret's blink alone",
         lambda at: screen(CARET) if blinking(at) else screen(), 0.8, 1.2),
        ("a box drawn after 0.7 s beside the blinking caret",
         lambda at: screen(*([CARET] if blinking(at) else []) + ([(120, 60, 30, 20)] if at >= 0.7
                                                                  else [])), 1.5, 1.9),
        ("a caret that moves on as keys are typed, each 0.4 s up to 1.2 s",
         lambda at: screen((50 + 8 * min(int(at / 0.4 + 1e-6), 3), 40, 1, 14)), 2.0, 2.4),
        ("a thin line taller than a caret, coming and going",
         lambda at: screen((50, 10, 1, 90)) if blinking(at) else screen(), 10, 11),
        ("a block moving on all the time", lambda at: screen((int(at * 10) % 150, 50, 8, 8)),
         10, 11),
    ]

    def test_settles_once_only_a_caret_blinks(self):
        for what, frame, least, most in self.CASES:
            with self.subTest(what):
                start = self.clock.now
                c.settle(Screen(self.clock, frame), quiet=0.8, timeout=10)
                took = self.clock.now - start
                self.assertTrue(least <= took <= most,
                                "%s: settled after %.1f s, not within %.1f-%.1f s" %
                                (what, took, least, most))


class StillButCaret(unittest.TestCase):
    CASES = [
        ("the same screen", screen(), screen(), True),
        ("a caret shown", screen(), screen(CARET), True),
        ("a caret and a box elsewhere", screen(), screen(CARET, (120, 60, 30, 20)), False),
        ("a glyph typed", screen(), screen((50, 40, 7, 14)), False),
        ("a line as tall as the screen", screen(), screen((50, 0, 1, H)), False),
    ]

    def test_tells_a_caret_from_a_change(self):
        for what, before, now, still in self.CASES:
            with self.subTest(what):
                self.assertEqual(t.still_but_caret(before, now, W), still, what)


class Proc:
    pid = 4242

    def poll(self):
        return None


class Programs(t.Session):
    """A session of one program whose windows the test shows and hides, with nothing behind."""

    def __init__(self, clock):  # noqa: the display and buses are not wanted here
        self.clock = clock
        self.programs = {"tessaline": Proc()}
        self.started_at = {"tessaline": clock.now}
        self.shown = set()
        self.screen_w = W
        self.showing = ["frame"]

    def app(self, pid=None, name=None):
        return "app" if pid == Proc.pid else None

    def windows(self, app=None):
        return list(self.showing)

    def tree_signature(self, app=None):
        return list(self.showing)

    def grab(self, x=0, y=0, w=None, h=None):
        return W, H, screen()


class StartedPrograms(WithClock):
    def test_a_window_hidden_after_it_showed_does_not_hold_off_the_rest(self):
        s = Programs(self.clock)
        s.look_for(lambda: s.showing, "the main window", s.windows_shown)
        # Then the window hides behind a companion's, and what a step opens does not come.
        s.showing = []
        self.assertFalse(s.starting(), "the program counts as starting though its window showed")
        start = self.clock.now
        with self.assertRaises(t.ScenarioFailure) as failed:
            s.look_for(lambda: None, "a window titled '文字'", lambda: "nothing")
        self.assertIn("came to rest without it", str(failed.exception))
        self.assertLess(self.clock.now - start, t.PATIENCE)

    def test_a_program_never_seen_with_a_window_is_starting(self):
        s = Programs(self.clock)
        s.showing = []
        self.assertTrue(s.starting())


class HandOver(WithClock):
    # The client's exit statuses, try by try, and whether the hand-off is taken.
    CASES = [
        ("taken at once", [0], True),
        ("no window serves yet, then taken", [3, 3, 0], True),
        ("not taken while busy, then taken", [1, 0], True),
        ("a client that cannot hand anything over", [2], False),
        ("a text the client cannot write", [3, 4], False),
    ]

    def test_retries_only_what_a_later_try_may_change(self):
        kept = subprocess.run
        try:
            for what, statuses, taken in self.CASES:
                with self.subTest(what):
                    tries = list(statuses)

                    def client(args, **kw):
                        code = tries.pop(0) if len(tries) > 1 else tries[0]
                        return subprocess.CompletedProcess(args, code, b"", b"said %d" % code)
                    subprocess.run = client
                    session = Programs(self.clock)
                    session.bin_dir, session.env = "/nowhere", {}
                    start = self.clock.now
                    if taken:
                        c.hand_over(session, "/x/room.k3d")
                    else:
                        with self.assertRaises(t.ScenarioFailure) as failed:
                            c.hand_over(session, "/x/room.k3d")
                        self.assertIn("did not hand /x/room.k3d to the window", str(failed.exception))
                        self.assertLess(self.clock.now - start, 5)
        finally:
            subprocess.run = kept


if __name__ == "__main__":
    unittest.main()
