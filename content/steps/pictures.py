"""The pictures inside the labels of blocks. Each stands on a block of any colour, 30 points high."""

from content.kit import blank, circle, icon, polygon, rect, stack
from content.look.frames import symbol
from content.look.palette import CORAL, DEEP_GREEN, DEEP_ORANGE, DEEP_SKY, DEEP_TEAL, GREEN, INK, WHITE, darker

SIZE = 30
EARTH = "#A8703F"


def tile(picture):
    return stack(blank(SIZE), rect(28, 28, WHITE, radius=7), picture)


def play():
    return stack(blank(SIZE), circle(28, WHITE), circle(24, DEEP_GREEN), icon("play", 14))


def turn(direction):
    return stack(blank(SIZE), symbol(f"arrow-{direction}", 26))


def grass_cube():
    left = polygon(22, 24, [(1, 6), (11, 11.5), (11, 23), (1, 17.5)], EARTH)
    right = polygon(22, 24, [(21, 6), (11, 11.5), (11, 23), (21, 17.5)], darker(EARTH, 0.25))
    turf = polygon(22, 24, [(1, 6), (1, 9.5), (11, 15), (21, 9.5), (21, 6)], DEEP_GREEN)
    top = polygon(22, 24, [(11, 1), (21, 6), (11, 11.5), (1, 6)], GREEN)
    return stack(left, right, turf, top)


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
        "button-grass.png": tile(grass_cube()),
        "button-drone.png": tile(icon("drone", 22, DEEP_SKY)),
        "button-js.png": tile(icon("robot", 22, DEEP_ORANGE)),
        "button-wedo2.png": tile(icon("gear", 22, DEEP_TEAL)),
        "button-vexlorvm.png": tile(board()),
    })
