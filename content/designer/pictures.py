"""The pictures of the project editor's own controls: play and stop, the view switch, the add button, the pencil of
the project's name and the icons of its menu."""

from content.kit import blank, circle, icon, rect
from content.look.frames import icon_button, menu_icon, symbol
from content.look.palette import DEEP_CORAL, DEEP_GREEN, DUSK, GREEN, SKY, STEEL, SUN, WHITE

PLAY_SIZE = 90
SWITCH_SIZE = (128, 56)


def view_switch(selected):
    """Code and stage side by side on one pill; the view on display is lit."""
    width, height = SWITCH_SIZE
    knob = circle(height - 8, SKY)
    pill = rect(width, height, DUSK, radius=height / 2).add(knob, x=height / 2 if selected == "code" else width - height / 2)
    pill = pill.add(symbol("code", 28, WHITE if selected == "code" else STEEL), x=height / 2)
    return pill.add(symbol("monitor-play", 28, WHITE if selected == "stage" else STEEL), x=width - height / 2)


def guide_picture(*symbols):
    """A framed row of symbols: the steps of running a project in the game."""
    card = rect(380, 150, DUSK, radius=20)
    step = 380 / (len(symbols) + 1)
    for i, (name, colour) in enumerate(symbols):
        card = card.add(icon(name, 72, colour), x=step * (i + 1), y=75)
    return card


def build(assets, service):
    assets.pictures("ide", {
        "play.png": icon_button("play", PLAY_SIZE, DEEP_GREEN),
        "stop.png": icon_button("stop", PLAY_SIZE, DEEP_CORAL),
        "add.png": icon_button("plus", 56),
        "code-selected.png": view_switch("code"),
        "stage-selected.png": view_switch("stage"),
        "small-edit.png": blank(28).add(symbol("pencil-simple", 24, STEEL)),
        "label-undo.png": menu_icon("arrow-counter-clockwise"),
        "label-redo.png": menu_icon("arrow-clockwise"),
        "label-rearrange-code.png": menu_icon("rows"),
        "label-copy.png": menu_icon("copy"),
        "label-create.png": menu_icon("plus-square"),
    })
    assets.pictures("common", {
        "minecraft-1.png": guide_picture(("globe-hemisphere-west", GREEN), ("play", WHITE)),
        "minecraft-2.png": guide_picture(("keyboard", SKY), ("chat-text", WHITE)),
        "minecraft-3.png": guide_picture(("terminal-window", SUN), ("plugs-connected", GREEN)),
    })
