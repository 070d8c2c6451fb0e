"""The pictures of the community's add-on pages."""

from content.kit import gradient, rect, stack
from content.look.palette import DEEP_GREEN, INDIGO, mix
from content.look.scenery import hill, quiet_stars


def _player_ground():
    # Stretched over the whole screen behind the add-on's screenshot: a night sky over blocky green hills.
    return stack(rect(512, 384, gradient(INDIGO, mix(INDIGO, DEEP_GREEN, 0.35))),
                 quiet_stars(512, 260, spacing=110, seed=11).faded(0.25),
                 hill(512, 384, 300, 30, mix(DEEP_GREEN, INDIGO, 0.45)),
                 hill(512, 384, 330, 20, mix(DEEP_GREEN, INDIGO, 0.25), phase=1.3))


def build(assets, service):
    assets.pictures("common", {"mcaddon-player-bg.png": _player_ground()})
