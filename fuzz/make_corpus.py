#!/usr/bin/python3
"""Writes a fuzz target's seed corpus from its seed list: one seed a line (or, with --files, seeds
separated by lines "%%"), "#" lines are comments, \\xHH stands for a byte and \\r for a carriage return.
Each seed is written once for every settings byte, which the targets read first."""
import pathlib
import re
import sys

SETTINGS = (0x00, 0x03, 0x0A, 0x2E, 0x47, 0x7F)


def unescape(text):
    text = text.replace("\\r", "\r")
    return re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]), text.encode("latin-1"))


def main():
    files = sys.argv[1] == "--files"
    source, target = (sys.argv[2:] if files else sys.argv[1:])
    lines = [l for l in pathlib.Path(source).read_text(encoding="latin-1").split("\n")[:-1]
             if not l.startswith("#")]
    seeds = ["\n".join(block).strip("\n") + "\n" for block in split_files(lines)] if files else lines
    out = pathlib.Path(target)
    out.mkdir(parents=True, exist_ok=True)
    for n, seed in enumerate(seeds):
        for setting in SETTINGS:
            (out / f"seed-{n:03d}-{setting:02x}").write_bytes(bytes([setting]) + unescape(seed))


def split_files(lines):
    block = []
    for line in lines:
        if line == "%%":
            yield block
            block = []
        else:
            block.append(line)
    yield block


main()
