"""The pictures of the settings: the parental gate, the guide tiles and the controls of the panels."""

import math
from pathlib import Path

from content.kit import blank, illustration, rect, text
from content.look.frames import button, icon_button, panel, symbol
from content.look.mascot import Pose, mascot
from content.look.palette import CORAL, DEEP_CORAL, DEEP_SKY, DEEP_VIOLET, WHITE, alpha

# The gate's panel writes its title across the top, its question box at the left and its keypad at the right, so
# the picture keeps those places plain.
GATE = (760, 510)
KEY = 64
MASCOT_FRAME = (261, 301)

# The languages that have guides of their own, and the words on their covers.
GUIDE_LANGUAGES = {"fr": "FR", "de": "DE", "ja": "JA", "zh-CN": "中文", "es-MX": "ES"}


def gate_background():
    width, height = GATE
    ground = panel(width, height, 28)
    return ground.stand(mascot("think", 220), 200, height - 24)


def waving_frames():
    """Vex waves in a loop: the hand swings out and back over eleven frames."""
    frames = {}
    for number in range(1, 12):
        swing = math.sin((number - 1) / 11 * 2 * math.pi)
        pose = Pose(right_hand=(226 + 10 * swing, 168 - 26 * swing), mouth="laugh", tilt=-4 - 3 * swing)
        frames[f"mascot-{number}.png"] = blank(*MASCOT_FRAME).stand(mascot(pose, 290), MASCOT_FRAME[0] / 2, 298)
    return frames


def book(colour, words):
    cover = rect(150, 190, colour, 14).add(rect(18, 190, alpha(WHITE, 0.25), 0), x=20)
    cover = cover.add(symbol("code", 64), y=80).add(text(words, 30), y=150)
    return blank(200, 200).add(cover)


def tiles(language=None):
    """The guide tiles. A language other than English writes its code on the covers."""
    words = GUIDE_LANGUAGES.get(language, "")
    suffix = f"-{language}" if language else ""
    teacher = blank(200, 200).add(illustration("teacher", 150), y=90)
    if words:
        teacher = teacher.add(rect(80, 40, DEEP_SKY, 12), y=176).add(text(words, 24), y=176)
    return {
        f"guide-teacher{suffix}.png": teacher,
        f"book-everyone-can-code1{suffix}.png": book(DEEP_VIOLET, words or "5-7"),
        f"book-everyone-can-code2{suffix}.png": book(DEEP_CORAL, words or "8-11"),
    }


# The language list names every language in its own script. These faces supply the letters that the app's own fonts
# lack; the host tries them before anything the system has.
FALLBACK_FONTS = {
    "fallback-cjk.ttc": Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
    "fallback-thai.ttf": Path("/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"),
}


def build(assets, service):
    assets.files("fonts", FALLBACK_FONTS)
    # The course cards' pictures, "common/course-dld-*.png", are the download screen's (content/courses).
    assets.pictures("controls", {"dlg-bkgd-parent-gate.png": gate_background(),
                                 "button-home.png": icon_button("house", 56)})
    assets.pictures("parentgate", {"button-numbers-large.png": button(KEY, KEY, DEEP_SKY, radius=KEY / 2),
                                   **waving_frames()})
    assets.pictures("settings", {
        "guide-app-onboarding.png": blank(200, 200).add(illustration("mobile-phone", 120), x=70, y=100)
                                                   .stand(mascot("wave", 150), 140, 190),
        "icon-remove.png": symbol("trash", 26, CORAL),
        **tiles(),
    })
    for language in GUIDE_LANGUAGES:
        assets.pictures("settings", tiles(language))
    # The tiles' light frame is the media chooser's nine-slice (content/medialib).
