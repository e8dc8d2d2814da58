#!/usr/bin/env python3
"""Pausing as a player meets it: the real executable plays level 0 in a window on a virtual X
display, driven with xdotool through the X server (keys, clicks, the focus), as SDL receives them.

What the game did is read back from its analytics file: every resume from the pause panel logs
"level_started__Resume_". A resume is only possible from an open pause panel, so the count of those
events after each step tells whether the step paused, resumed or did neither:

  click into the view, then on the HUD's pause button   the pointer is held: a shot, no pause
  Esc, then a click on RESUME                          paused, and the pointer is the UI's again
  Esc, Esc                                             pause and resume from the keyboard
  P, P                                                 the same
  focus to the root window and back, then Esc          the focus loss paused; Esc resumes

usage: window_pause.py --exe BLACKLINE --work DIR [--child-env K=V ...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from virtual_display import fail, game_env, require, start_display, stop  # noqa: E402,F401

WIDTH, HEIGHT = 1280, 720
# Screen points of the HUD at 1280x720 (the canvas's reference size): the pause button in the top
# right corner, the pause panel's RESUME, a spot of the view clear of every widget.
PAUSE_BUTTON = (1236, 44)
RESUME_BUTTON = (640, 330)
VIEW = (640, 470)
# Level 0's briefing (its OK button frees the pointer while it shows) is over 8.3 s of game time
# after the mission starts.
BRIEFING_SECONDS = 14
RESUMED = "level_started__Resume_"


def start_level0(args):
    """A fresh work folder, a display, and desert level 0 in a window on it, logging to
    WORK/game.log. Returns (xvfb, env, data folder, game, open log)."""
    require("Xvfb", "xdotool")
    shutil.rmtree(args.work, ignore_errors=True)
    data = os.path.join(args.work, "data")
    os.makedirs(data)
    xvfb, display = start_display(WIDTH, HEIGHT)
    env = game_env(display, args.child_env)
    log = open(os.path.join(args.work, "game.log"), "w")
    game = subprocess.Popen(
        [args.exe, "--data-dir", data, "--windowed", "--resolution", f"{WIDTH}x{HEIGHT}", "--start-mission", "1:0",
         "--environment", "Desert"], env=env, stdout=log, stderr=subprocess.STDOUT)
    return xvfb, env, data, game, log


class Session:
    def __init__(self, env, analytics):
        self.env = env
        self.analytics = analytics

    def xdotool(self, *args):
        out = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True, timeout=30)
        return out.stdout.strip()

    def wait_for_window(self, game, seconds=120):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if game.poll() is not None:
                fail(f"the game ended early with exit code {game.returncode}")
            found = self.xdotool("search", "--name", "^Blackline$").split()
            if found:
                return found[0]
            time.sleep(0.25)
        fail("no game window")

    def events(self):
        try:
            with open(self.analytics, encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait_for_event(self, name, seconds=120):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if name in self.events():
                return
            time.sleep(0.25)
        fail(f'no "{name}" event')

    def resumes(self):
        return self.events().count(f'"{RESUMED}"')

    def click(self, point):
        self.xdotool("mousemove", *point)
        time.sleep(0.3)
        self.xdotool("click", "1")
        time.sleep(0.8)

    def key(self, name):
        self.xdotool("key", name)
        time.sleep(0.8)

    def expect_resumes(self, count, what):
        # The event is written in the frame that handles the input; give a slow machine time.
        deadline = time.monotonic() + 5
        while self.resumes() < count and time.monotonic() < deadline:
            time.sleep(0.2)
        time.sleep(0.3)
        seen = self.resumes()
        if seen != count:
            fail(f"{what}: {seen} resumes from the pause panel, expected {count}")
        print(f"ok: {what}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--child-env", action="append", default=[])
    args = parser.parse_args()
    xvfb, env, data, game, log = start_level0(args)
    try:
        s = Session(env, os.path.join(data, "analytics.jsonl"))
        window = s.wait_for_window(game)
        s.wait_for_event("level_started_GamePlay_1stMissoin_0")
        time.sleep(BRIEFING_SECONDS)
        root = s.xdotool("search", "--maxdepth", "0", "--name", "").split()[0]

        # The knife: the clicks below make no noise, so the level's soldiers stay where they are
        # and nobody dies before the test is done.
        s.key("1")
        s.click(VIEW)
        s.click(PAUSE_BUTTON)
        s.key("Escape")
        s.expect_resumes(0, "with the pointer held, a click on the HUD's pause button did not pause")
        s.click(RESUME_BUTTON)
        s.expect_resumes(1, "Esc paused and freed the pointer for RESUME")
        s.key("Escape")
        s.key("Escape")
        s.expect_resumes(2, "Esc paused and Esc resumed")
        s.key("p")
        s.key("p")
        s.expect_resumes(3, "P paused and P resumed")
        s.xdotool("windowfocus", root)
        time.sleep(1.0)
        s.xdotool("windowfocus", window)
        time.sleep(0.5)
        s.key("Escape")
        s.expect_resumes(4, "losing the focus paused, Esc resumed")
        if game.poll() is not None:
            fail(f"the game ended during the test with exit code {game.returncode}")
    finally:
        stop(game)
        stop(xvfb)
        log.close()
    print("PASS")


if __name__ == "__main__":
    main()
