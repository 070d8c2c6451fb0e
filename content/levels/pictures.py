"""The pictures of a project's levels in the editor: the levels button's icon, the level menu's icons, the level
navigator's ground, and the blank picture of a new level."""

from content.kit import icon, illustration, rect, stack
from content.look.frames import menu_icon
from content.look.palette import MIST, NIGHT, WHITE

BACK_ICON = 30  # as the other icons on the back of a card


def build(assets, service):
    assets.pictures("controls", {
        "icon-level.png": icon("stack", 28, WHITE),
    })
    assets.pictures("ide", {
        "label-edit.png": menu_icon("squares-four"),
    })
    assets.pictures("common", {
        "near-black.png": rect(8, 8, NIGHT),
    })
    assets.pictures("projects", {
        "delete-icon-white.png": icon("trash", BACK_ICON, WHITE),
    })
    # A new level's card shows this until the level has a picture of its own, so it is as large as a screenshot of the
    # stage, whatever its name says.
    assets.files("", {
        "blank-project-screenshot-280x210.png": stack(rect(560, 400, MIST), illustration("sparkles", 160)),
    })
