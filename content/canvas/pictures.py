"""The script canvas's tile, the trash panel's bin, the help avatar with its speech bubble, and the burn sound."""

from content.kit import Synth, Tone, blank, circle, icon, illustration, path, rect
from content.look.mascot import mascot
from content.look.palette import DUSK, INDIGO, SLATE, WHITE, alpha

TILE = 256  # pixels; the canvas repeats it, so a power of two


def canvas_tile():
    dots = (f'<pattern id="grid" width="32" height="32" patternUnits="userSpaceOnUse">'
            f'<circle cx="16" cy="16" r="1.6" fill="{alpha(SLATE, 0.55)}"/></pattern>'
            f'<rect width="100%" height="100%" fill="url(#grid)"/>')
    return rect(TILE, TILE, INDIGO).raw(dots)


def bubble(width, height, top=0):
    """A white speech bubble whose tail points down to the right, where the avatar stands, under `top` points of air
    that keep it off the edge of the screen."""
    body = rect(width, height - top - 22, WHITE, radius=22)
    tail = path(width, height, f"M{width - 64} {height - 24}L{width - 26} {height}L{width - 36} {height - 24}Z", WHITE)
    return blank(width, height).at(body, 0, top).at(tail)


AVATAR = 110


def open_avatar():
    """The avatar as it stands closed, with an idea above its head: shown over the closed one, it hides it exactly."""
    closed = mascot("stand", AVATAR)
    return blank(closed.width, AVATAR + 46).stand(closed, closed.width / 2, AVATAR + 46).add(
        illustration("light-bulb", 44), closed.width / 2, 22)


def build(assets, service):
    assets.pictures("ide", {
        "popup-trash.png": circle(120, alpha(DUSK, 0.9)).add(icon("trash", 72, WHITE)),
        "help-avatar.png": mascot("stand", AVATAR),
        "help-avatar-popup.png": open_avatar(),
        "help-bubble.png": bubble(210, 150, top=10),  # three lines of the invitation
    })
    assets.files("ide", {"code-canvas-tile.png": canvas_tile()})
    assets.files("sounds", {"burn.mp3": Synth(Tone(900, 120, 0.35, "noise"), Tone(300, 80, 0.3), volume=0.5)})
