#!/usr/bin/python3
"""Draws the app's icon for desktops: DIR/hicolor/scalable/apps/vexlor.svg and a PNG at each usual size."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path[0] = str(Path(__file__).resolve().parents[2])

from content.kit.cache import replace_file  # noqa: E402
from content.kit.errors import ContentError  # noqa: E402
from content.kit.recipes import Picture  # noqa: E402
from content.look.brand import app_icon  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
NAME = "vexlor"


def main(folder):
    icon = app_icon(256)
    hicolor = folder / "hicolor"
    replace_file(hicolor / "scalable/apps" / f"{NAME}.svg", icon.document().encode())
    for size in SIZES:
        png = Picture(icon, size / icon.width, ".png").read()
        replace_file(hicolor / f"{size}x{size}/apps" / f"{NAME}.png", png)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("Usage: desktop/install/icons.py DIR")
    try:
        main(Path(sys.argv[1]))
    except ContentError as error:
        sys.exit(f"icons: error: {error}")
