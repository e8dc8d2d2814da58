#!/usr/bin/env python3
"""The game is heard: the real executable plays level 0 in a window on a virtual X display, with
OpenAL Soft writing its output to a wave file, and fires three shots. The recording must be quiet
(only the ambience bed) before the first shot and loud at each shot.

The script (sound_burst.scn) prints the device's own clock around the quiet stretch and around
each press of the trigger, so the stretches measured are placed by the recording's clock, not by
wall time, however slowly the machine runs the frames.

usage: window_sound.py --exe BLACKLINE --script sound_burst.scn --work DIR [--child-env K=V ...]
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import float_wav  # noqa: E402

# Peaks, in full-scale units. A pistol shot comes out near -6 dBFS; the desert's wind bed, all that
# sounds before the first shot, stays under -18 dBFS in its gusts (typing clicks or a soldier's
# gunfire would pass QUIET_PEAK). Each shot must also stand SHOT_OVER_QUIET_DB over the quiet stretch.
SHOT_PEAK = 0.3
QUIET_PEAK = 0.2
SHOT_OVER_QUIET_DB = 6.0
# A shot starts on the device's next mix after the frame that fires it; its loudest part is its
# first tenth of a second.
SHOT_TAIL = 0.3
GAME_TIMEOUT = 240


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def start_xvfb(log_path):
    """An Xvfb on a display nobody uses; (process, display number)."""
    first = 200 + os.getpid() % 500
    for n in range(first, first + 60):
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            continue
        log = open(log_path, "ab")
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                stdout=log, stderr=log, start_new_session=True)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and proc.poll() is None:
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return proc, n
            time.sleep(0.1)
        if proc.poll() is None:
            stop(proc)
    fail(f"no virtual X display could be started (see {log_path})")


def stop(proc):
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--child-env", action="append", default=[])
    args = parser.parse_args()

    if shutil.which("Xvfb") is None:
        fail("Xvfb is not installed (tools/packages.txt lists xvfb)")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    wav_path = os.path.join(args.work, "out.wav")
    conf_path = os.path.join(args.work, "alsoft.conf")
    with open(conf_path, "w") as f:
        f.write(f"[wave]\nfile = {wav_path}\n")

    xvfb, display = start_xvfb(os.path.join(args.work, "xvfb.log"))
    try:
        env = dict(os.environ)
        for pair in args.child_env:
            key, _, value = pair.partition("=")
            env[key] = value
        env.update({"DISPLAY": f":{display}", "ALSOFT_DRIVERS": "wave", "ALSOFT_CONF": conf_path})
        env.pop("SDL_VIDEODRIVER", None)
        command = [args.exe, "--windowed", "--resolution", "640x360", "--audio", "default",
                   "--data-dir", os.path.join(args.work, "data"), "--script", args.script]
        try:
            run = subprocess.run(command, env=env, capture_output=True, text=True, timeout=GAME_TIMEOUT)
        except subprocess.TimeoutExpired:
            fail(f"the game ran for more than {GAME_TIMEOUT} s")
    finally:
        stop(xvfb)

    with open(os.path.join(args.work, "game.log"), "w") as f:
        f.write(run.stdout + "\n--- stderr ---\n" + run.stderr)
    if run.returncode != 0:
        fail(f"the game exited with {run.returncode}:\n{run.stderr[-3000:]}")
    if "audio: playing through openal:" not in run.stderr:
        fail("the game did not say it plays through an OpenAL device:\n" + run.stderr[-3000:])
    device = re.search(r"^@AudioListener\.device = (.*)$", run.stdout, re.M)
    if not device or not device.group(1).startswith("openal:"):
        fail(f"the mission's listener is not on the OpenAL device: {device.group(1) if device else run.stdout}")
    marks = [float(m) for m in re.findall(r"^@AudioListener\.deviceTime = (\S+)$", run.stdout, re.M)]
    if len(marks) < 4 or len(marks) % 2 or any(b < a for a, b in zip(marks, marks[1:])) or marks[0] <= 0:
        fail(f"expected pairs of rising device times, the first one above 0; got {marks}")

    try:
        wav = float_wav.read(wav_path)
    except (OSError, ValueError) as e:
        fail(f"no readable recording: {e}")
    if wav.declared_frames != wav.frames:
        fail(f"the recording's header says {wav.declared_frames} frames, it holds {wav.frames}: "
             "the device was not closed at the end of the run")
    if wav.seconds < marks[-1] + SHOT_TAIL:
        fail(f"the recording is {wav.seconds:.2f} s long, the last shot was at {marks[-1]:.2f} s")

    quiet_start, quiet_end = marks[0], marks[1]
    quiet = wav.peak(quiet_start, quiet_end)
    print(f"{wav.rate} Hz x {wav.channels}, {wav.seconds:.2f} s recorded")
    print(f"before the first shot {quiet_start:.3f}..{quiet_end:.3f} s: peak {float_wav.decibels(quiet):.1f} dBFS, "
          f"rms {float_wav.decibels(wav.rms(quiet_start, quiet_end)):.1f} dBFS")
    problems = []
    if quiet > QUIET_PEAK:
        problems.append(f"loud before the first shot: peak {quiet:.3f} above {QUIET_PEAK} "
                        "(still the briefing's typing, or a soldier?)")
    for i in range(2, len(marks), 2):
        start, end = marks[i], marks[i + 1] + SHOT_TAIL
        peak = wav.peak(start, end)
        onset = wav.onset(start, end, peak / 2) if peak > 0 else None
        over = float_wav.decibels(peak) - float_wav.decibels(quiet)
        print(f"shot {i // 2} {start:.3f}..{end:.3f} s: peak {float_wav.decibels(peak):.1f} dBFS, "
              f"{over:.1f} dB over the quiet stretch, onset {onset if onset is None else round(onset, 3)} s")
        if peak < SHOT_PEAK:
            problems.append(f"shot {i // 2} at {start:.3f} s is not heard: peak {peak:.3f} below {SHOT_PEAK}")
        elif over < SHOT_OVER_QUIET_DB:
            problems.append(f"shot {i // 2} is only {over:.1f} dB over the quiet stretch")
    if problems:
        fail("; ".join(problems) + f" (recording kept in {wav_path})")
    print("PASS")


if __name__ == "__main__":
    main()
