"""The Vexlor logo, the app's icon, the splash picture and the watermark."""

from content.kit import blank, circle, gradient, path, rect, row

from .mascot import face, mascot
from .palette import CORAL, DEEP_VIOLET, GREEN, INDIGO, ORANGE, PINK, SKY, SUN, TEAL, VIOLET, WHITE, alpha
from .scenery import sparkle

WORD_SIZE = (490, 150)
PEN = 20
LETTERS = (
    ("M28 32L63 122L98 32", SKY),
    ("M117 91H177A31 31 0 1 0 167 114", VIOLET),
    ("M208 61L258 122M258 61L208 122", PINK),
    ("M291 26V106Q291 122 307 122", ORANGE),
    ("M331 91A31 31 0 1 0 393 91A31 31 0 1 0 331 91", GREEN),
    ("M428 122V61M428 92Q430 60 464 61", TEAL),
)


def wordmark(height, colour=None, outline=None):
    """The name, in its own colours or in one. Its V wears the mascot's antennae."""
    word = blank(*WORD_SIZE)
    if outline:
        word = word.at(path(*WORD_SIZE, "".join(strokes for strokes, _ in LETTERS), "none", outline, PEN + 16))
        word = word.add(circle(48, outline), 26, 27).add(circle(48, outline), 100, 27)
    for strokes, own_colour in LETTERS:
        word = word.at(path(*WORD_SIZE, strokes, "none", colour or own_colour, PEN))
    word = word.add(circle(32, colour or SUN), 26, 27).add(circle(32, colour or CORAL), 100, 27)
    return word.scaled(height / word.height)


def logo(height, colour=None):
    """The mascot's head beside the name."""
    whole = row(face(size=190), wordmark(150, colour), gap=10)
    return whole.scaled(height / whole.height)


def app_icon(size):
    ground = rect(256, 256, gradient(DEEP_VIOLET, INDIGO), radius=58)
    stars = ground.add(sparkle(26, SUN), 212, 48).add(sparkle(16, alpha(WHITE, 0.8)), 42, 62)
    return stars.add(face("wink", 216), 132, 126).scaled(size / 256)


def build(assets, service):
    assets.files("", {
        "app-icon.png": app_icon(256),
        "common/mvo-splash-3x.png": row(mascot("wave", 580), wordmark(330), gap=30).padded(1660, 580),
        "common/watermark.png": wordmark(110, outline=WHITE).padded(364, 112),
    })
