"""The stage's empty backgrounds, the overlay on a selected actor, and the editor's particles."""

from content.kit import blank, circle, gradient, icon, illustration, polygon, rect
from content.look.frames import badge
from content.look.palette import (CORAL, DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, MIST, PAPER, SKY, SLATE,
                                  STEEL, SUN, VIOLET, WHITE, alpha, darker, lighter)
from content.look.scenery import landscape, sparkle

# Only the texture of the stage's ground is ever swapped, so both are this size, which covers any canvas.
GROUND_SIZE = (2048, 2048)


def dotted_paper():
    dots = (f'<pattern id="dots" width="64" height="64" patternUnits="userSpaceOnUse">'
            f'<circle cx="32" cy="32" r="3" fill="{darker(MIST, 0.06)}"/></pattern>'
            f'<rect width="100%" height="100%" fill="url(#dots)"/>')
    return rect(*GROUND_SIZE, PAPER).raw(dots)


def cube(colour):
    faces = (([(50, 0), (100, 27), (50, 54), (0, 27)], lighter(colour, 0.35)),
             ([(0, 27), (50, 54), (50, 112), (0, 85)], colour),
             ([(100, 27), (50, 54), (50, 112), (100, 85)], darker(colour, 0.2)))
    result = blank(100, 112)
    for corners, shade in faces:
        result = result.at(polygon(100, 112, corners, shade, rounding=1))
    return result


def mod_thumbnail():
    scene = landscape("meadow", 560, 420)
    for colour, x, y in ((VIOLET, 230, 340), (SKY, 180, 367), (CORAL, 280, 367), (SUN, 230, 282)):
        scene = scene.stand(cube(colour), x, y)
    return scene.add(illustration("hammer-and-wrench", 130), 420, 285).add(sparkle(40, WHITE), 310, 160)


def build(assets, service):
    assets.files("common", {
        "defaultbg.jpg": dotted_paper(),
        "screenshotbg.jpg": rect(*GROUND_SIZE, PAPER),
        "default-mc-mod-thumbnail.png": mod_thumbnail(),
        # An actor whose picture cannot be read shows this in its place.
        "missing-picture.png": rect(96, 96, PAPER, 18, STEEL, 4).add(icon("image-broken", 60, SLATE)),
        "particles/stars.png": sparkle(64, WHITE),
        "particles/fire.png": circle(64, gradient(WHITE, alpha(WHITE, 0.45), alpha(WHITE, 0), direction="out")),
    })
    assets.pictures("ide", {
        "actor-outline.png": rect(25, 25, "none", 10, alpha(WHITE, 0.9), 5).add(rect(23, 23, "none", 9, SKY, 3)),
        "actor-code.png": badge("code", 44, DEEP_SKY),
        "actor-properties.png": badge("gear-six", 44, DEEP_VIOLET),
        "actor-delete.png": badge("trash", 44, DEEP_CORAL),
        "actor-control.png": badge("game-controller", 44, DEEP_GREEN),
    })
