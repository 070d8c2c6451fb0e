"""The pictures inside the labels of blocks. Each stands on a block of any colour, 30 points high."""

from content.kit import blank, circle, icon, rect, stack
from content.look.frames import symbol
from content.look.palette import CORAL, DEEP_GREEN, DEEP_ORANGE, DEEP_SKY, DEEP_TEAL, INK, WHITE

SIZE = 30


def tile(picture):
    return stack(blank(SIZE), rect(28, 28, WHITE, radius=7), picture)


def play():
    return stack(blank(SIZE), circle(28, WHITE), circle(24, DEEP_GREEN), icon("play", 14))


def turn(direction):
    return stack(blank(SIZE), symbol(f"arrow-{direction}", 26))


def board():
    """A board whose lights show a smile."""
    smile = (".#.#.", ".....", "#...#", ".###.")
    drawing = rect(23, 19, INK, radius=3.5)
    for row, lights in enumerate(smile):
        for column, light in enumerate(lights):
            if light == "#":
                drawing = drawing.add(circle(3, CORAL), 4.5 + 3.5 * column, 4.5 + 3.3 * row)
    return drawing


def build(assets, service):
    assets.pictures("", {
        "button-play.png": play(),
        "button-cw.png": turn("clockwise"),
        "button-ccw.png": turn("counter-clockwise"),
        "button-grass.png": tile(icon("cube", 22, DEEP_GREEN)),
        "button-drone.png": tile(icon("drone", 22, DEEP_SKY)),
        "button-js.png": tile(icon("robot", 22, DEEP_ORANGE)),
        "button-wedo2.png": tile(icon("gear", 22, DEEP_TEAL)),
        "button-vexlorvm.png": tile(board()),
    })
