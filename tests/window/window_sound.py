#!/usr/bin/env python3
"""The game is heard: the real executable plays level 0 in a window on a virtual X display, with
OpenAL Soft writing its output to a wave file, and fires three shots. The recording must be quiet
(only the ambience bed) before the first shot and loud at each shot.

A second run with a saved "Volume" of 0.25 must hear the same shots 12 dB quieter.

The script (sound_burst.scn) prints the device's own clock around the quiet stretch and around
each press of the trigger, so the stretches measured are placed by the recording's clock, not by
wall time, however slowly the machine runs the frames.

usage: window_sound.py --exe BLACKLINE --script sound_burst.scn --work DIR [--child-env K=V ...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import float_wav  # noqa: E402
from virtual_display import fail, game_env, require, start_display, stop  # noqa: E402

# Peaks, in full-scale units. A pistol shot comes out near -6 dBFS; the desert's wind bed, all that
# sounds before the first shot, stays under -18 dBFS in its gusts (typing clicks or a soldier's
# gunfire would pass QUIET_PEAK). Each shot must also stand SHOT_OVER_QUIET_DB over the quiet stretch.
SHOT_PEAK = 0.3
QUIET_PEAK = 0.2
SHOT_OVER_QUIET_DB = 6.0
# A second run with this saved "Volume" must hear each shot that much quieter (20 log10 of it).
SAVED_VOLUME = 0.25
VOLUME_TOLERANCE_DB = 1.5
# A shot starts on the device's next mix after the frame that fires it; its loudest part is its
# first tenth of a second.
SHOT_TAIL = 0.3
GAME_TIMEOUT = 240


def record(args, env, name, script_text):
    """Runs the script in a window on the wave writer; (device-time marks, recording)."""
    folder = os.path.join(args.work, name)
    os.makedirs(folder)
    script_path = os.path.join(folder, "script.scn")
    with open(script_path, "w") as f:
        f.write(script_text)
    wav_path = os.path.join(folder, "out.wav")
    conf_path = os.path.join(folder, "alsoft.conf")
    with open(conf_path, "w") as f:
        f.write(f"[wave]\nfile = {wav_path}\n")
    env = dict(env, ALSOFT_DRIVERS="wave", ALSOFT_CONF=conf_path)
    command = [args.exe, "--windowed", "--resolution", "640x360", "--audio", "default",
               "--data-dir", os.path.join(folder, "data"), "--script", script_path]
    try:
        run = subprocess.run(command, env=env, capture_output=True, text=True, timeout=GAME_TIMEOUT)
    except subprocess.TimeoutExpired:
        fail(f"{name}: the game ran for more than {GAME_TIMEOUT} s")
    with open(os.path.join(folder, "game.log"), "w") as f:
        f.write(run.stdout + "\n--- stderr ---\n" + run.stderr)
    if run.returncode != 0:
        fail(f"{name}: the game exited with {run.returncode}:\n{run.stderr[-3000:]}")
    if "audio: playing through openal:" not in run.stderr:
        fail(f"{name}: the game did not say it plays through an OpenAL device:\n" + run.stderr[-3000:])
    device = re.search(r"^@AudioListener\.device = (.*)$", run.stdout, re.M)
    if not device or not device.group(1).startswith("openal:"):
        fail(f"{name}: the mission's listener is not on the OpenAL device: "
             f"{device.group(1) if device else run.stdout}")
    marks = [float(m) for m in re.findall(r"^@AudioListener\.deviceTime = (\S+)$", run.stdout, re.M)]
    if len(marks) < 4 or len(marks) % 2 or any(b < a for a, b in zip(marks, marks[1:])) or marks[0] <= 0:
        fail(f"{name}: expected pairs of rising device times, the first one above 0; got {marks}")
    try:
        wav = float_wav.read(wav_path)
    except (OSError, ValueError) as e:
        fail(f"{name}: no readable recording: {e}")
    if wav.declared_frames != wav.frames:
        fail(f"{name}: the recording's header says {wav.declared_frames} frames, it holds {wav.frames}: "
             "the device was not closed at the end of the run")
    if wav.seconds < marks[-1] + SHOT_TAIL:
        fail(f"{name}: the recording is {wav.seconds:.2f} s long, the last shot was at {marks[-1]:.2f} s")
    return marks, wav


def measure(name, marks, wav):
    """Peaks of the quiet stretch and of each shot, printed."""
    quiet = wav.peak(marks[0], marks[1])
    print(f"{name}: {wav.rate} Hz x {wav.channels}, {wav.seconds:.2f} s recorded")
    print(f"  before the first shot {marks[0]:.3f}..{marks[1]:.3f} s: peak {float_wav.decibels(quiet):.1f} dBFS, "
          f"rms {float_wav.decibels(wav.rms(marks[0], marks[1])):.1f} dBFS")
    shots = []
    for i in range(2, len(marks), 2):
        start, end = marks[i], marks[i + 1] + SHOT_TAIL
        peak = wav.peak(start, end)
        onset = wav.onset(start, end, peak / 2) if peak > 0 else None
        print(f"  shot {i // 2} {start:.3f}..{end:.3f} s: peak {float_wav.decibels(peak):.1f} dBFS, "
              f"onset {onset if onset is None else round(onset, 3)} s")
        shots.append(peak)
    return quiet, shots


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--child-env", action="append", default=[])
    args = parser.parse_args()

    require("Xvfb")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    with open(args.script) as f:
        script = f.read()

    xvfb, display = start_display()
    try:
        env = game_env(display, args.child_env)
        full = record(args, env, "full-volume", script)
        saved = record(args, env, "saved-volume", f"pref set Volume float {SAVED_VOLUME}\n" + script)
    finally:
        stop(xvfb)

    problems = []
    quiet, shots = measure("full volume", *full)
    if quiet > QUIET_PEAK:
        problems.append(f"loud before the first shot: peak {quiet:.3f} above {QUIET_PEAK} "
                        "(still the briefing's typing, or a soldier?)")
    for i, peak in enumerate(shots, 1):
        over = float_wav.decibels(peak) - float_wav.decibels(quiet)
        if peak < SHOT_PEAK:
            problems.append(f"shot {i} is not heard: peak {peak:.3f} below {SHOT_PEAK}")
        elif over < SHOT_OVER_QUIET_DB:
            problems.append(f"shot {i} is only {over:.1f} dB over the quiet stretch")
    # The saved master volume scales everything the mission plays.
    _, quieter = measure(f'"Volume" {SAVED_VOLUME}', *saved)
    expected = float_wav.decibels(SAVED_VOLUME)
    for i, (loud, soft) in enumerate(zip(shots, quieter), 1):
        change = float_wav.decibels(soft) - float_wav.decibels(loud)
        print(f"  shot {i} at \"Volume\" {SAVED_VOLUME}: {change:+.1f} dB (expected {expected:+.1f})")
        if abs(change - expected) > VOLUME_TOLERANCE_DB:
            problems.append(f"shot {i} at \"Volume\" {SAVED_VOLUME} changed by {change:+.1f} dB, "
                            f"not {expected:+.1f}")
    if len(quieter) != len(shots):
        problems.append(f"{len(shots)} shots at full volume, {len(quieter)} at the saved volume")
    if problems:
        fail("; ".join(problems) + f" (recordings kept in {args.work})")
    print("PASS")


if __name__ == "__main__":
    main()
