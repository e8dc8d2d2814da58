#!/usr/bin/env python3
"""F9 as a player meets it: the real executable plays level 0 in a window on a virtual X display,
driven with xdotool (the briefing's OK, a walk, shots, F9). F9 must save the run into the data
folder's replays/ and say where in the log; the saved file must then replay to the same end,
headless and in a window (where the player's own clicks and keys during the replay change nothing).

usage: window_replay.py --exe BLACKLINE --work DIR [--child-env K=V ...]
"""
import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pause import VIEW, Session, fail, start_level0, stop  # noqa: E402

BRIEFING_OK = (970, 525)
SAVED = re.compile(r"replay of the whole run so far saved to (\S+\.blreplay)")


def wait_for_saved(log_path, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            found = SAVED.search(f.read())
        if found:
            return found.group(1)
        time.sleep(0.25)
    fail("F9 saved no replay (no log line naming the file)")


def replay(args, env, path, work, extra):
    out = subprocess.run([args.exe, "--data-dir", work, "--replay", path, *extra], env=env, capture_output=True,
                         text=True, timeout=180)
    if out.returncode != 0 or ", as recorded" not in out.stdout:
        fail(f"replay {' '.join(extra)} exited {out.returncode}:\n{out.stdout}\n{out.stderr}")
    return out.stdout.strip().splitlines()[-1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--child-env", action="append", default=[])
    args = parser.parse_args()
    xvfb, env, data, game, log = start_level0(args)
    log_path = log.name
    try:
        s = Session(env, os.path.join(data, "analytics.jsonl"))
        s.wait_for_window(game)
        s.wait_for_event("level_started_GamePlay_1stMissoin_0")
        time.sleep(1.0)
        s.click(BRIEFING_OK)
        s.click(VIEW)
        s.xdotool("keydown", "w")
        time.sleep(1.2)
        s.xdotool("keyup", "w")
        s.xdotool("mousemove_relative", "--", "40", "0")
        s.click(VIEW)
        s.key("F9")
        path = wait_for_saved(log_path)
        if os.path.dirname(path) != os.path.join(data, "replays"):
            fail(f"the replay was saved outside the data folder's replays/: {path}")
        print(f"ok: F9 saved {path}")
        if game.poll() is not None:
            fail(f"the game ended during the test with exit code {game.returncode}")
        game.terminate()
        game.wait(timeout=20)

        headless = replay(args, env, path, os.path.join(args.work, "headless"), ["--headless"])
        print(f"ok: the saved run replays headless ({headless})")
        windowed = subprocess.Popen(
            [args.exe, "--data-dir", os.path.join(args.work, "windowed"), "--replay", path, "--windowed"], env=env,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        s.wait_for_window(windowed)
        s.click((100, 600))  # the player's hands stay off a replay
        s.key("space")
        out, err = windowed.communicate(timeout=180)
        if windowed.returncode != 0 or ", as recorded" not in out:
            fail(f"the windowed replay exited {windowed.returncode}:\n{out}\n{err}")
        if out.strip().splitlines()[-1] != headless:
            fail(f"the windowed replay ended {out.strip().splitlines()[-1]}, the headless one {headless}")
        print("ok: the saved run replays in a window to the same digest")
    finally:
        stop(game)
        stop(xvfb)
        log.close()
    print("PASS")


if __name__ == "__main__":
    main()
