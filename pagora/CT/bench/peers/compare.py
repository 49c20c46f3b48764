#!/usr/bin/env python3
"""The composition engine beside Pango and troff on one text.

    pagora/CT/bench/peers/compare.py [--build build] [--runs 5] [--instructions] [TEXT]

Each program is run as a whole process on the same text (blank lines
separate paragraphs), in 12-point justified type with the same font metrics
(Nimbus Roman, the free Times that groff's -Tps fonts describe), kerned with
the font's pairs, at column widths of 400, 200, 100 and 50 points: `compose`
(the engine, reading the font with its kerning pairs, measuring and
composing once), `pango_lines` (Pango at 72 dpi, one unit a point) and
`groff -Z -Tps -Ww` (troff alone, one input line per paragraph, no
hyphenation, adjusted both sides, kerning on, warnings off). The runs go in
turn, engine, Pango, troff, `--runs` times; the table gives each one's
median CPU time (user + system of the process and its children), the median
of the ratios of each turn's engine to that turn's peer (runs next to each
other see the same load), and the line counts.
With --instructions a second table gives the instructions each whole process
(with its children) executes, counted once under valgrind's callgrind: the
same on a loaded machine as on an idle one.
"""
import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))))
FONT_FILE = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"
FAMILY = "Nimbus Roman"
WIDTHS = [400, 200, 100, 50]
# troff alone, its warnings off: at narrow widths it writes tens of thousands
# of "cannot adjust line" warnings, which the others do not
TROFF = ["groff", "-Z", "-Tps", "-Ww"]

# Pango (through HarfBuzz) cannot use Type 1 files of the same family.
FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="fontformat"><string>Type 1</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
"""


def paragraphs(text):
    out, current = [], []
    for line in text.splitlines():
        if line.strip(" \t") == "":
            if current:
                out.append(" ".join(current))
                current = []
            continue
        current.append(line.replace("\t", " "))
    if current:
        out.append(" ".join(current))
    return out


def troff_input(paras, width, folder):
    """One input line a paragraph, converted once by preconv (not timed)."""
    raw = os.path.join(folder, "in-%d.raw" % width)
    with open(raw, "w", encoding="utf-8") as f:
        f.write(".nh\n.ad b\n.kern 1\n.ps 12\n.vs 14p\n.ll %dp\n.ft R\n" % width)
        for p in paras:
            # a line that starts with . or ' would be a request
            f.write(("\\&" + p if p[:1] in ".'" else p) + "\n.br\n")
    converted = os.path.join(folder, "in-%d.tr" % width)
    with open(converted, "wb") as out:
        subprocess.run(["preconv", "-e", "utf-8", raw], stdout=out, check=True)
    return converted


def cpu_of(command, env=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    seconds = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return seconds * 1000.0, result.stdout.decode("utf-8", "replace")


def instructions_of(command, env=None):
    """Instructions of a whole process and its children, counted by callgrind."""
    with tempfile.TemporaryDirectory() as folder:
        result = subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=yes",
                                 "--callgrind-out-file=" + os.path.join(folder, "cg.%p")] + command,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, check=True)
    counts = re.findall(r"Collected : (\d+)", result.stderr.decode("utf-8", "replace"))
    return sum(int(c) for c in counts)


def lines_of(output, troff=False):
    if troff:
        return sum(1 for line in output.splitlines() if line.startswith("n"))
    for line in output.splitlines():
        if line.startswith("lines "):
            return int(line.split()[1])
    return -1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("text", nargs="?", default=os.path.join(os.path.dirname(ROOT), "shared", "bench", "odyssey.txt"))
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--instructions", action="store_true", help="also count instructions under callgrind")
    args = parser.parse_args()
    compose = os.path.join(args.build, "pagora", "CT", "compose")
    pango = os.path.join(args.build, "pagora", "CT", "pango_lines")
    for path in (compose, pango, FONT_FILE, args.text):
        if not os.path.exists(path):
            sys.exit("compare: %s is missing (build first; fonts-urw-base35 comes with groff)" % path)
    with open(args.text, encoding="utf-8", errors="replace") as f:
        paras = paragraphs(f.read())
    with tempfile.TemporaryDirectory() as folder:
        conf = os.path.join(folder, "fonts.conf")
        with open(conf, "w") as f:
            f.write(FONTCONFIG)
        env = dict(os.environ, FONTCONFIG_FILE=conf)
        print("| width | engine ms | Pango ms | troff ms | engine / Pango | engine / troff "
              "| lines engine / Pango / troff |")
        print("|---|---|---|---|---|---|---|")
        for width in WIDTHS:
            tr = troff_input(paras, width, folder)
            times = {"engine": [], "pango": [], "troff": []}
            lines = {}
            for _ in range(args.runs):
                ms, out = cpu_of([compose, args.text, str(width), FONT_FILE])
                times["engine"].append(ms)
                lines["engine"] = lines_of(out)
                ms, out = cpu_of([pango, args.text, str(width), FAMILY], env)
                times["pango"].append(ms)
                lines["pango"] = lines_of(out)
                ms, out = cpu_of(TROFF + [tr])
                times["troff"].append(ms)
                lines["troff"] = lines_of(out, troff=True)
            m = {k: statistics.median(v) for k, v in times.items()}
            ratio = {peer: statistics.median(e / p for e, p in zip(times["engine"], times[peer]))
                     for peer in ("pango", "troff")}
            print("| %d pt | %.0f | %.0f | %.0f | %.3f | %.3f | %d / %d / %d |" % (
                width, m["engine"], m["pango"], m["troff"], ratio["pango"], ratio["troff"],
                lines["engine"], lines["pango"], lines["troff"]))
        if args.instructions:
            print()
            print("| width | engine instructions | Pango instructions | troff instructions | engine / Pango | engine / troff |")
            print("|---|---|---|---|---|---|")
            for width in WIDTHS:
                tr = troff_input(paras, width, folder)
                e = instructions_of([compose, args.text, str(width), FONT_FILE])
                p = instructions_of([pango, args.text, str(width), FAMILY], env)
                t = instructions_of(TROFF + [tr])
                print("| %d pt | %.1f M | %.1f M | %.1f M | %.3f | %.3f |" % (
                    width, e / 1e6, p / 1e6, t / 1e6, e / p, e / t))


if __name__ == "__main__":
    main()
