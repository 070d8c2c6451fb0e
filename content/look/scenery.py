"""Landscapes and ornaments, for backgrounds and for pictures with something standing in them."""

import math
import random

from content.kit import Drawing, blank, circle, gradient, path, rect

from .frames import symbol
from .palette import CORAL, DEEP_VIOLET, DUSK, GREEN, INDIGO, NIGHT, PINK, SKY, SUN, VIOLET, WHITE, alpha, lighter, mix

# The sky from top to bottom, the hills from far to near, and whether it is night.
LANDSCAPES = {
    "meadow": (("#5CC0FA", "#D8F2FF"), ("#A5E3B0", "#6BD48C", GREEN), False),
    "desert": (("#7CCBFA", "#FFF0C9"), ("#F7C98B", "#F2B465", "#FFD58A"), False),
    "snow": (("#8CC8F5", "#E9F5FF"), ("#B9D6F2", "#DCEBFA", WHITE), False),
    "sunset": ((VIOLET, PINK, "#FFD08A"), ("#C772B8", "#8A54B5", "#553C96"), False),
    "night": ((NIGHT, DUSK, "#4B4E9E"), ("#394285", "#2B3268", INDIGO), True),
    "moon": ((NIGHT, "#32286E", DEEP_VIOLET), ("#7A76B8", "#9C9ACF", "#C3C3E6"), True),
}
HORIZON = 0.68
HOBBIES = ("code", "rocket", "puzzle-piece", "star", "game-controller", "music-notes", "paint-brush", "gear", "planet",
           "lightbulb", "heart")


def sparkle(size, colour=SUN):
    return path(20, 20, "M10 0Q11.5 8.5 20 10Q11.5 11.5 10 20Q8.5 11.5 0 10Q8.5 8.5 10 0Z", colour).fit(size)


def cloud(width, colour=WHITE):
    outline = "M22 60A22 22 0 0 1 26 17A30 30 0 0 1 80 15A19 19 0 0 1 99 24A18 18 0 0 1 101 60Z"
    return path(120, 62, outline, colour).scaled(width / 120)


def scatter(width, height, things, spacing, seed=1, turn=0):
    """The things in turn, strewn evenly about `spacing` apart, each turned by up to `turn` degrees."""
    chance = random.Random(seed)
    columns, rows = max(1, round(width / spacing)), max(1, round(height / spacing))
    pieces = []
    for index in range(columns * rows):
        x = (index % columns + chance.uniform(0.2, 0.8)) * width / columns
        y = (index // columns + chance.uniform(0.2, 0.8)) * height / rows
        thing = things[index % len(things)].rotated(chance.uniform(-turn, turn))
        pieces.append(blank(0).add(thing, x, y).body)
    return Drawing(width, height, "".join(pieces))


def stars(width, height, spacing=90, seed=1):
    unit = spacing / 90
    dim = alpha(WHITE, 0.6)
    kinds = [circle(3 * unit, dim), sparkle(14 * unit, SUN), circle(5 * unit, dim), circle(3 * unit, WHITE),
             sparkle(10 * unit, WHITE), circle(4 * unit, lighter(SKY)), circle(2 * unit, dim)]
    return scatter(width, height, kinds, spacing, seed)


# How much of its stars a ground behind texts keeps.
FAINT = 0.12


def quiet_stars(width, height, spacing=90, seed=1):
    """Stars for the ground of a screen that holds texts: small dots only, no sparkle to sit behind a word."""
    unit = spacing / 90
    dim = alpha(WHITE, 0.6)
    kinds = [circle(3 * unit, dim), circle(2 * unit, dim), circle(3 * unit, lighter(SKY)), circle(2 * unit, WHITE)]
    return scatter(width, height, kinds, spacing, seed)


def confetti(width, height, spacing=50, seed=1):
    unit = spacing / 50
    kinds = [rect(14 * unit, 6 * unit, colour, 3 * unit) for colour in (CORAL, SKY, GREEN, PINK)]
    kinds += [sparkle(16 * unit), circle(7 * unit, VIOLET), circle(6 * unit, SUN)]
    return scatter(width, height, kinds, spacing, seed, turn=90)


def hill(width, height, top, swell, colour, phase=0):
    """Rolling ground from about y = `top` down, rising and falling by `swell`."""
    steps = 64
    crest = "".join(f"L{width * i / steps:.1f} {top + swell * math.sin(phase + 7 * i / steps):.1f}"
                    for i in range(steps + 1))
    return path(width, height, f"M0 {height:g}{crest}V{height:g}Z", colour)


def landscape(kind, width, height, quiet=False):
    """One of LANDSCAPES. Things stand well at nine tenths of its height. A quiet one, behind texts, has no sparkles."""
    sky, hills, is_night = LANDSCAPES[kind]
    scene = rect(width, height, gradient(*sky))
    if is_night:
        scene = scene.at(quiet_stars(width, height * HORIZON, height / 8).faded(FAINT) if quiet
                         else stars(width, height * HORIZON, height / 8))
    else:
        for x, y, size in ((0.16, 0.2, 0.26), (0.55, 0.12, 0.16), (0.84, 0.32, 0.21)):
            scene = scene.add(cloud(height * size).faded(0.85), width * x, height * y)
    for depth, colour in enumerate(hills):
        top, swell = height * (HORIZON + 0.075 * depth), height * (0.055 - 0.02 * depth)
        scene = scene.at(hill(width, height, top, swell, colour, 2.3 * depth + 3))
    return scene.clipped()


def wallpaper(width, height):
    """A dark ground with faint doodles, calm enough to carry text."""
    doodles = [symbol(name, 84, WHITE) for name in HOBBIES]
    ground = rect(width, height, gradient(mix(INDIGO, DUSK, 0.7), INDIGO))
    return ground.at(scatter(width, height, doodles, 230, turn=25).faded(0.045))
