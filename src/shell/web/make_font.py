#!/usr/bin/python3
"""Cuts the game's font down to what it draws, for the page: the printable Latin-1 characters, their
outlines and metrics and the kerning of their pairs (GPOS, which the rasteriser reads), without the
hinting and substitutions it never uses. DejaVu Sans Bold goes from about 709 KB to about 18 KB.

Usage: make_font.py FULL_FONT OUT_FONT  (needs Debian's python3-fonttools)
"""

import sys

from fontTools import subset


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    full, out = sys.argv[1], sys.argv[2]
    subset.main([
        full,
        "--unicodes=U+0020-007E,U+00A0-00FF",
        "--no-hinting",
        "--layout-features=kern",
        "--drop-tables+=GSUB,FFTM",
        "--output-file=" + out,
    ])


if __name__ == "__main__":
    main()
