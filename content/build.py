#!/usr/bin/python3
"""Builds the app's assets and the local service's seed from the areas in this folder. See README.md."""

import argparse
import re
import sys
from pathlib import Path

SOURCES = Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path[0] = str(SOURCES.parent)

from content.kit import areas, blocks, builder, sheet  # noqa: E402
from content.kit.errors import ContentError  # noqa: E402


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    task = parser.add_mutually_exclusive_group(required=True)
    task.add_argument("--out", type=Path, metavar="DIR", help="build into DIR, and into service-content beside it")
    task.add_argument("--sheet", nargs=2, metavar=("AREA", "PNG"), help="draw an area's pictures on a contact sheet")
    task.add_argument("--find", metavar="REGEX", help="list the files and text keys that match, and who makes them")
    task.add_argument("--blocks", metavar="REGEX", help="list the kinds of block that match, by name or wording")
    parser.add_argument("--stamp", type=Path, metavar="FILE", help="with --out: touch FILE and write FILE.d, its depfile")
    parser.add_argument("--only", default="", metavar="REGEX", help="with --sheet: only the paths that match")
    parser.add_argument("--cell", default=180, type=int, metavar="PIXELS", help="with --sheet: room for each picture")
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    if arguments.out:
        builder.build(SOURCES, arguments.out, arguments.stamp)
    elif arguments.sheet:
        area, target = arguments.sheet
        sheet.draw(areas.load(SOURCES, area), Path(target), arguments.only, arguments.cell)
    elif arguments.blocks:
        print(*filter(re.compile(arguments.blocks, re.IGNORECASE).search, blocks.describe_kinds()), sep="\n")
    else:
        for name, source in areas.load(SOURCES).find(arguments.find):
            print(f"{name}\t{source}")


if __name__ == "__main__":
    try:
        main()
    except ContentError as error:
        sys.exit(f"content: error: {error}")
