"""The button below a long list, and the screenshot of a project that has none."""

from content.kit import circle, illustration
from content.look.frames import button
from content.look.palette import DEEP_SKY, WHITE
from content.look.scenery import landscape


def build(assets, service):
    assets.pictures("controls", {
        "view-more-button.png": button(223, 54, DEEP_SKY),
        "spinner-dot-small.png": circle(12, WHITE),
    })
    service.files("projects", {
        "screenshot.png": landscape("meadow", 512, 384).stand(illustration("puzzle-piece", 200), 256, 340),
    })
