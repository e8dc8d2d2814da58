#!/usr/bin/env python3
"""Writes the game's manual page from its own --help and --version output, so the two never differ.

make_manpage.py --exe BLACKLINE --out blackline.6
"""
import argparse
import re
import subprocess
import sys


def roff(text):
    """Escapes a line of text for roff: backslashes, hyphens and a leading control character."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def parse_help(text):
    """Splits --help into the synopsis, the options (header, description lines) and the commands."""
    lines = text.splitlines()
    synopsis, options, commands = [], [], []
    i = 0
    while i < len(lines) and lines[i].strip():
        synopsis.append(re.sub(r"^usage:\s*blackline\s*", "", lines[i]).strip())
        i += 1
    while i < len(lines) and not lines[i].startswith("Scenario script commands"):
        line = lines[i]
        i += 1
        if re.match(r"^  -", line):
            head, _, rest = line.strip().partition("  ")
            options.append([head.strip(), [rest.strip()] if rest.strip() else []])
        elif line.strip() and options:
            options[-1][1].append(line.strip())
    intro = []
    while i < len(lines) and not lines[i].startswith("  "):
        if lines[i].strip():
            intro.append(lines[i].strip())
        i += 1
    commands = [line.strip() for line in lines[i:] if line.strip()]
    return synopsis, options, intro, commands


def bold_flags(head):
    """`--data-dir DIR` as roff: the flag in bold, its value in italics."""
    words = []
    for w in head.split(" "):
        words.append(("\\fB%s\\fR" if w.startswith("-") else "\\fI%s\\fR") % roff(w))
    return " ".join(words)


def manpage(help_text, version_line):
    synopsis, options, intro, commands = parse_help(help_text)
    version = version_line.split(" ")[1] if " " in version_line else ""
    out = ['.TH BLACKLINE 6 "" "%s" "Games"' % roff(version_line),
           ".SH NAME",
           "blackline \\- a single-player 3D stealth mission shooter",
           ".SH SYNOPSIS",
           ".nf",
           "\\fBblackline\\fR " + roff(synopsis[0]) if synopsis else "\\fBblackline\\fR"]
    out += ["          " + roff(s) for s in synopsis[1:]]
    out += [".fi",
            ".SH DESCRIPTION",
            "Without options the game opens a window on the desktop; without a display, or with",
            "\\fB\\-\\-headless\\fR or \\fB\\-\\-script\\fR, it runs headless with a fixed frame time.",
            ".SH OPTIONS"]
    for head, text in options:
        out += [".TP", bold_flags(head)] + [roff(t) for t in text]
    out += [".SH FILES",
            ".TP", "\\fI$XDG_DATA_HOME/blackline\\fR (default \\fI~/.local/share/blackline\\fR)",
            "The data folder, unless \\fB\\-\\-data\\-dir\\fR names another: preferences and saved progress",
            "in \\fIprefs.db\\fR, analytics events in \\fIanalytics.jsonl\\fR, the navigation cache.",
            "The game writes nowhere else.",
            ".TP", "\\fIPREFIX/share/blackline/StreamingAssets\\fR",
            "The read-only content of an installed game: level data, voice clips, ad files.",
            "A \\fIStreamingAssets\\fR folder beside the executable (a build tree) is read first.",
            ".SH ENVIRONMENT",
            ".TP", "\\fBXDG_DATA_HOME\\fR",
            "An absolute path: the data folder is its \\fIblackline\\fR folder.",
            ".TP", "\\fBHOME\\fR",
            "Without \\fBXDG_DATA_HOME\\fR the data folder is \\fI$HOME/.local/share/blackline\\fR.",
            ".SH EXIT STATUS",
            "0 when the run ended normally (or every expectation of a script held), 1 when an",
            "expectation failed or the bot lost, 2 when the options or the script cannot run.",
            ".SH SCENARIO COMMANDS"]
    out += [roff(t) for t in intro]
    out += [".PP", ".nf"] + [roff(c) for c in commands] + [".fi"]
    if version:
        out += [".SH VERSION", roff(version_line)]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    env = {"SDL_AUDIODRIVER": "dummy", "ALSOFT_DRIVERS": "null"}
    help_text = subprocess.run([args.exe, "--help"], capture_output=True, text=True, check=True, env=env).stdout
    version = subprocess.run([args.exe, "--version"], capture_output=True, text=True, check=True, env=env).stdout
    page = manpage(help_text, version.strip())
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
