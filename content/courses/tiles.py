"""The tiles of the home screen's course strip: one picture for each course, all of one size, with the title on it."""

from content.kit import blank, illustration, text
from content.look.frames import button, card, symbol
from content.look.palette import DEEP_SKY, DEEP_VIOLET, STEEL, SUN, WHITE, alpha, darker

WIDTH, HEIGHT = 400, 537  # drawn at twice this on tablets

# The picture folder's word, the title painted on the tile, its colour and what it shows.
TILES = (
    ("firststeps", "First Steps", "#3FA7D6", "footprints"),
    ("furthersteps", "Further", "#F29E38", "rocket"),
    ("hour-of-code", "Hour of Code", "#5C6BC0", "hourglass-done"),
    ("starlight", "Starlight", "#7E57C2", "glowing-star"),
    ("workshop", "Workshop", "#8D6E63", "hammer-and-wrench"),
    ("gamemaker", "Make a Game", "#43A047", "video-game"),
    ("cartoon", "Cartoons", "#EC407A", "artist-palette"),
    ("pixels", "Pixels", "#AB47BC", "framed-picture"),
    ("bounce", "Bounce", "#26A69A", "basketball"),
    ("beatlab", "Beat Lab", "#EF5350", "drum"),
    ("space", "Space", "#283593", "ringed-planet"),
    ("blockmods", "Block Mods", "#6D4C41", "brick"),
    ("runeshore", "Runeshore", "#00897B", "crystal-ball"),
    ("drone", "Drones", "#546E7A", "helicopter"),
    ("robot", "Robots", "#78909C", "robot"),
    ("magicwindow", "Magic Window", "#FFA000", "magic-wand"),
    ("tinyboard", "Tiny Board", "#5D4037", "joystick"),
)


def tile(title, colour, picture):
    face = card(WIDTH, HEIGHT - 24, radius=36, colour=colour)
    drawing = blank(WIDTH, HEIGHT).add(face, WIDTH / 2, (HEIGHT - 24) / 2 + 24)
    drawing = drawing.add(illustration(picture, 250), WIDTH / 2, 230)
    return drawing.add(text(title, 46, outline=darker(colour, 0.4)), WIDTH / 2, 440)


def build(assets, service):
    for word, title, colour, picture in TILES:
        assets.pictures(f"common/home/{word}", {"button.png": tile(title, colour, picture)})
    assets.pictures("course", module_pictures())


# The squares of a chapter's module grid, and their small stars.

FRAME = 100, 124  # four columns fit a tablet's grid


def _module_frame(colour):
    return button(*FRAME, colour, radius=18)


def _module_icon(name):
    return blank(40).add(symbol(name, 34, WHITE), 20, 20)


def _small_star(filled):
    return blank(24).add(symbol("star", 22, SUN if filled else alpha(WHITE, 0.55)), 12, 12)


def module_pictures():
    return {
        "module-normal-nostars.png": _module_frame(DEEP_SKY),
        "module-advanced-nostars.png": _module_frame(DEEP_VIOLET),
        "module-locked.png": blank(*FRAME).add(_module_frame(STEEL)).add(symbol("lock", 40, WHITE), FRAME[0] / 2, FRAME[1] / 2),
        "module-icon-diy.png": _module_icon("wrench"),
        "module-icon-quiz.png": _module_icon("question"),
        "module-icon-intro.png": _module_icon("book-open"),
        "module-icon-puzzle.png": _module_icon("puzzle-piece"),
        "module-icon-star-small-fill.png": _small_star(True),
        "module-icon-star-small-empty.png": _small_star(False),
    }
