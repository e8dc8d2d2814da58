#!/usr/bin/env python3
"""Installs the built game into a scratch prefix (or unpacks its Debian package into a scratch root)
and runs it from another folder, as a player's machine would.

install_check.py --build BUILD_DIR --work SCRATCH --version X.Y --readme README.md [--deb]
                 [--cmake CMAKE] [--cpack CPACK]

Checks: the binary, content, desktop entry, icons and manual page are where an installation puts
them; --version names the project version; the game started from / finds its content under the
prefix, saves into --data-dir or $XDG_DATA_HOME/blackline and writes nothing else (the prefix, the
home folder); every flag --help lists is in the manual page and the README. With --deb the same
runs on the package's files, and the package must declare the libraries the game links.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def run(cmd, env=None, cwd="/", timeout=60):
    return subprocess.run(cmd, env=env, cwd=cwd, capture_output=True, text=True, timeout=timeout)


def snapshot(root):
    """Every file and folder under root with its size and modification time."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return seen


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def game_env(work, **extra):
    """A clean environment: nothing of the caller's home or data folder leaks into the run."""
    env = {"PATH": "/usr/bin:/bin", "SDL_AUDIODRIVER": "dummy", "ALSOFT_DRIVERS": "null",
           "HOME": os.path.join(work, "home")}
    env.update(extra)
    return env


def help_flags(help_text):
    options = help_text.split("Scenario script commands")[0]
    return sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", options)))


def check_layout(prefix, share):
    assets = os.path.join(share, "blackline", "StreamingAssets")
    check(os.access(os.path.join(prefix, "bin", "blackline"), os.X_OK), "bin/blackline is not an executable")
    for rel in ("levels/levels.json", "levels/ai.json", "voice/voice_lines.json", "AdSettings.json"):
        check(os.path.isfile(os.path.join(assets, rel)), "content missing: StreamingAssets/" + rel)
    voice = os.path.join(assets, "voice")
    check(os.path.isdir(voice) and any(n.endswith(".wav") for n in os.listdir(voice)), "no voice clips installed")
    desktop = os.path.join(share, "applications", "blackline.desktop")
    if check(os.path.isfile(desktop), "no desktop entry"):
        text = open(desktop, encoding="utf-8").read()
        for line in ("[Desktop Entry]", "Type=Application", "Exec=blackline", "Icon=blackline"):
            check(line in text.splitlines(), "desktop entry lacks " + line)
    for size in (48, 128, 256):
        icon = os.path.join(share, "icons", "hicolor", "%dx%d" % (size, size), "apps", "blackline.png")
        check(os.path.isfile(icon) and png_size(icon) == (size, size), "no %d px icon at %s" % (size, icon))
    man = os.path.join(share, "man", "man6", "blackline.6")
    check(os.path.isfile(man), "no manual page")
    return man


def check_runs(work, prefix, version, readme, man):
    exe = os.path.join(prefix, "bin", "blackline")
    os.makedirs(os.path.join(work, "home"), exist_ok=True)

    shown = run([exe, "--version"], env=game_env(work))
    check(shown.returncode == 0 and re.fullmatch(r"blackline %s( \(commit [0-9a-f]+\))?\n" % re.escape(version),
                                                 shown.stdout),
          "--version printed %r" % shown.stdout)

    help_text = run([exe, "--help"], env=game_env(work)).stdout
    flags = help_flags(help_text)
    check(len(flags) > 10 and "--data-dir" in flags, "--help lists no flags: %r" % help_text[:200])
    man_text = open(man, encoding="utf-8").read() if os.path.isfile(man) else ""
    readme_text = open(readme, encoding="utf-8").read()
    for flag in flags:
        check(flag.replace("-", "\\-") in man_text, "the manual page does not describe " + flag)
        check(re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(flag), readme_text),
              "the README does not mention " + flag)

    before = snapshot(prefix)
    data = os.path.join(work, "data")
    given = run([exe, "--headless", "--quit-after", "2", "--data-dir", data],
                env=game_env(work, XDG_DATA_HOME=os.path.join(work, "xdg-unused")))
    check(given.returncode == 0, "the run with --data-dir exited %d: %s" % (given.returncode, given.stderr[-2000:]))
    check(os.path.isfile(os.path.join(data, "prefs.db")), "no prefs.db in the --data-dir folder")
    check(not os.path.exists(os.path.join(work, "xdg-unused")), "--data-dir given, yet $XDG_DATA_HOME was written")

    xdg = os.path.join(work, "xdg")
    default = run([exe, "--headless", "--quit-after", "2"], env=game_env(work, XDG_DATA_HOME=xdg))
    check(default.returncode == 0, "the run without --data-dir exited %d: %s" % (default.returncode,
                                                                                 default.stderr[-2000:]))
    check(os.path.isfile(os.path.join(xdg, "blackline", "prefs.db")), "no prefs.db in $XDG_DATA_HOME/blackline")
    check(os.listdir(xdg) == ["blackline"], "$XDG_DATA_HOME holds more than blackline/: %r" % os.listdir(xdg))

    home = os.path.join(work, "home")
    from_home = run([exe, "--headless", "--quit-after", "1"], env=game_env(work))
    check(from_home.returncode == 0, "the run with only HOME exited %d" % from_home.returncode)
    check(os.path.isfile(os.path.join(home, ".local", "share", "blackline", "prefs.db")),
          "no prefs.db in $HOME/.local/share/blackline")

    after = snapshot(prefix)
    changed = sorted(p for p in set(before) | set(after) if before.get(p) != after.get(p))
    check(not changed, "the game wrote under the prefix: %r" % changed[:10])
    check(not [n for n in os.listdir("/") if n.startswith("blackline")], "the game wrote into / (its working folder)")

    # The level data read is the installed copy: a broken one there is reported, naming the file.
    levels = os.path.join(prefix, "share", "blackline", "StreamingAssets", "levels", "levels.json")
    shutil.copy(levels, levels + ".good")
    with open(levels, "w", encoding="utf-8") as f:
        f.write("{ not json")
    broken = run([exe, "--headless", "--data-dir", data, "--start-mission", "1:0", "--quit-after", "1"],
                 env=game_env(work))
    os.replace(levels + ".good", levels)
    check(broken.returncode == 2 and "levels.json" in broken.stderr,
          "a broken installed levels.json was not reported (exit %d): %s" % (broken.returncode, broken.stderr[-500:]))


def deb_checks(cpack, build, work):
    """Builds the package, reads its control fields and unpacks it into a scratch root."""
    out = os.path.join(work, "package")
    made = run([cpack, "-G", "DEB", "-B", out], cwd=build, timeout=600)
    if not check(made.returncode == 0, "cpack failed: %s" % (made.stdout + made.stderr)[-2000:]):
        return None
    debs = [os.path.join(out, n) for n in os.listdir(out) if n.endswith(".deb")]
    if not check(len(debs) == 1, "cpack made %r" % debs):
        return None
    info = run(["dpkg-deb", "-I", debs[0]]).stdout
    depends = re.search(r"^ Depends: (.*)$", info, re.M)
    depends = depends.group(1) if depends else ""
    for lib in ("libsdl2", "libbullet", "libopenal", "libsqlite3", "libcurl", "libssl", "libpugixml", "libc6",
                "fonts-dejavu-core"):
        check(lib in depends, "the package does not declare %s: Depends: %s" % (lib, depends))
    listing = run(["dpkg-deb", "-c", debs[0]]).stdout
    for path in ("./usr/bin/blackline", "./usr/share/blackline/StreamingAssets/levels/levels.json",
                 "./usr/share/applications/blackline.desktop", "./usr/share/man/man6/blackline.6"):
        check(re.search(r" %s$" % re.escape(path), listing, re.M), "the package lacks " + path)
    root = os.path.join(work, "root")
    unpacked = run(["dpkg", "-x", debs[0], root])
    check(unpacked.returncode == 0, "dpkg -x failed: " + unpacked.stderr)
    return os.path.join(root, "usr")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--readme", required=True)
    parser.add_argument("--deb", action="store_true")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cpack", default="cpack")
    args = parser.parse_args()
    work = os.path.abspath(args.work)
    args.build = os.path.abspath(args.build)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    if args.deb:
        prefix = deb_checks(args.cpack, args.build, work)
    else:
        prefix = os.path.join(work, "prefix")
        installed = run([args.cmake, "--install", args.build, "--prefix", prefix], cwd=args.build, timeout=300)
        check(installed.returncode == 0, "cmake --install failed: " + installed.stderr[-2000:])
    if prefix and not failures:
        man = check_layout(prefix, os.path.join(prefix, "share"))
        check_runs(work, prefix, args.version, os.path.abspath(args.readme), man)

    for f in failures:
        print("FAIL: " + f)
    if not failures:
        print("installed game checked under " + (prefix or ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
