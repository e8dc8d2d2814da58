"""What the window tests share: a virtual X display on a free number, the game's environment on
it, and stopping a process without hanging the test."""
import os
import shutil
import subprocess
import sys


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def require(*tools):
    for tool in tools:
        if not shutil.which(tool):
            fail(f"{tool} is not installed (tools/packages.txt)")


def start_display(width=1280, height=720):
    """Xvfb picks a free display itself (-displayfd); returns (process, ':N')."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        stop(xvfb)
        fail("Xvfb did not start")
    return xvfb, ":" + number


def game_env(display, child_env):
    """The environment a game on `display` runs in: ours, plus each "K=V" of child_env."""
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    for pair in child_env:
        key, _, value = pair.partition("=")
        env[key] = value
    return env


def stop(proc, timeout=20):
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
