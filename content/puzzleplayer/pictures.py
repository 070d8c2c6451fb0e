"""The pictures and sounds of the course puzzle player: its menu, the code-view and speed selectors, the grip of the
editor panel, the hand of the first puzzles and the pictures that flash when a try fails."""

from content.courses.course import LANGUAGES
from content.kit import Synth, Tone, blank, illustration, rect
from content.look.frames import icon_button, symbol
from content.look.palette import DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, DUSK, SKY, SLATE, SUN, WHITE

MENU_SIZE = 76  # the main-menu button and the column it opens
SELECTOR_SIZE = 32  # three of them and their gaps fit a palette of 150


def selector(name, selected):
    """A small round key of a row of choices; the chosen one is lit."""
    return icon_button(name, SELECTOR_SIZE, SKY if selected else SLATE, WHITE if selected else "#DDE3F3")


def grip():
    """The tab on the right edge of the panel, which the finger pulls: 18 points of it show while the panel is shut."""
    return blank(40, 120).add(rect(36, 112, DUSK, radius=14), x=18).add(symbol("dots-six-vertical", 28, WHITE), x=18)


def build(assets, service):
    selectors = {}
    for view, icon in (("vexlor", "puzzle-piece"), ("javascript", "file-js"), ("python", "file-py")):
        selectors[f"codeview-{view}.png"] = selector(icon, False)
        selectors[f"codeview-{view}-selected.png"] = selector(icon, True)
    for speed, icon in (("normal", "play"), ("faster", "fast-forward"), ("fastest", "lightning")):
        selectors[f"timescale-{speed}.png"] = selector(icon, False)
        selectors[f"timescale-{speed}-selected.png"] = selector(icon, True)
    assets.pictures("ide", {
        "menu-main.png": icon_button("list", MENU_SIZE, DEEP_SKY),
        "menu-forward.png": icon_button("arrow-right", MENU_SIZE, DEEP_GREEN),
        "menu-directory.png": icon_button("squares-four", MENU_SIZE, DEEP_SKY),
        "menu-home.png": icon_button("house", MENU_SIZE, DEEP_SKY),
        "menu-redo.png": icon_button("arrow-counter-clockwise", MENU_SIZE, DEEP_VIOLET),
        "menu-soundon.png": icon_button("speaker-high", MENU_SIZE, DEEP_SKY),
        "menu-soundoff.png": icon_button("speaker-slash", MENU_SIZE, SLATE),
        "menu-hint.png": icon_button("lightbulb", MENU_SIZE, "#B7791F"),
        "code-slidepanel.png": grip(),
        **selectors,
    })
    assets.pictures("puzzles", {
        "button-newinfo.png": icon_button("info", 64, SUN, "#1F2547"),
        # The fingertip lies at 35 % of the width and 93.8 % of the height, from the lower left corner.
        "hand.png": blank(100, 130).add(illustration("backhand-index-pointing-up", 110), x=45, y=63),
    })
    wrong = {
        "wrong-1.png": blank(500).add(illustration("cross-mark", 440)),
        "wrong-2.png": blank(500).add(illustration("face-with-spiral-eyes", 440)),
    }
    assets.files("common", wrong)
    for language in LANGUAGES:
        assets.files(f"common/{language}", wrong)
    assets.files("sounds", {"whoosh.mp3": Synth(Tone(300, 1400, 0.18, "noise"), volume=0.4)})
