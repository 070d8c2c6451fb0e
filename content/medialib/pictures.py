"""The pictures of the media chooser and of the two download panels."""

from content.kit import blank, circle, icon, rect, stack
from content.look.frames import badge, symbol
from content.look.mascot import mascot
from content.look.palette import (CORAL, DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, DUSK, GREEN, SKY, SUN, TEAL, VIOLET,
                                  WHITE, alpha, darker, lighter, mix)
from content.look.scenery import cloud, sparkle
from content.kit import illustration

LIGHT_PURPLE = mix(VIOLET, DUSK, 0.35)
DARK_PURPLE = mix(DEEP_VIOLET, DUSK, 0.55)
PALE_BLUE = "#99DEFC"


def big_cloud(colour, mark=None, ink=WHITE):
    """A cloud of 200 x 104 points, with a mark on it."""
    shape = blank(200, 110).add(cloud(200, darker(colour, 0.2)), y=58).add(cloud(200, colour), y=54)
    return shape.add(symbol(mark, 52, ink), y=62) if mark else shape


def entry(picture):
    """A picture for a small button of the theme list, in pixels that the app scales by itself."""
    return blank(150, 120).add(picture.fit(140, 110))


def preview(*things):
    """A picture of a panel that waits for a download: 840 x 600 pixels, shown at half the multiplier."""
    ground = rect(560, 400, mix(DUSK, SKY, 0.25), 40).add(circle(330, alpha(SKY, 0.25)), 280, 200)
    x = 280 - 150 * (len(things) - 1) / 2
    for thing in things:
        ground = ground.add(thing, x, 210)
        x += 150
    ground = ground.add(big_cloud(WHITE).scaled(0.6).faded(0.9), 470, 70).add(sparkle(30), 90, 80)
    return blank(840, 600).add(ground.scaled(1.5))


def build(assets, service):
    assets.pictures("controls", {
        # A nine-slice of 40 points whose middle 2 x 2 at (18, 18) stretches.
        "dialog-media.png": rect(40, 40, mix(DUSK, DEEP_VIOLET, 0.25), 16, lighter(DUSK, 0.2), 1.5),
        "cloud-blue-large.png": big_cloud(SKY),
        "icon-download.png": symbol("download-simple", 52),
        "cloud-success-large.png": big_cloud(GREEN, "check"),
        "cloud-error-large.png": big_cloud(CORAL, "x"),
        "caret-left.png": symbol("caret-left", 30),
        "caret-left-solid.png": icon("caret-left", 28, PALE_BLUE),
        "caret-right-solid.png": icon("caret-right", 28, PALE_BLUE),
    })
    assets.pictures("ide", {
        "9-slice-light-purple.png": rect(23, 23, LIGHT_PURPLE, 9, lighter(LIGHT_PURPLE, 0.25), 1.5),
        "9-slice-dark-purple.png": rect(23, 23, DARK_PURPLE, 9, lighter(DARK_PURPLE, 0.2), 1.5),
        "actor-bg-hilight.png": rect(40, 200, alpha(WHITE, 0.05)),
        "actor-hilight.png": badge("star", 30, SUN),
        "actor-costumes.png": badge("stack", 30, TEAL),
        "sound-filebg.png": rect(120, 110, mix(DUSK, TEAL, 0.3), 16, lighter(DUSK, 0.3), 1.5),
        "sound-fileicon.png": symbol("music-notes", 48),
        "sound-play.png": badge("play", 40, DEEP_GREEN),
    })
    assets.files("common", {
        "actor-draw.png": entry(stack(circle(100, alpha(SUN, 0.3)), illustration("artist-palette", 90))),
        "actor-create.png": entry(mascot("wave", 110)),
        "actor-import.png": entry(stack(circle(100, alpha(SKY, 0.3)), illustration("framed-picture", 90))),
        "actor-device.png": entry(stack(circle(100, alpha(TEAL, 0.3)), illustration("robot", 90))),
        "media-dld-medialib.png": preview(illustration("tropical-fish", 120), illustration("rocket", 140),
                                          illustration("cow-face", 120)),
        "media-dld-skel.png": preview(mascot("wave", 190), mascot("cheer", 190).mirrored()),
    })
