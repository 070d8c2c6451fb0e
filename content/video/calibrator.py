"""The actor that "get color from video" shows: the user taps the colour to follow in the camera's picture."""

import json
from pathlib import Path

from content.kit import circle, languages
from content.kit.project import Actor, Var, do, get, when
from content.look.palette import SUN, WHITE

AIM = "video/aim.png"
DIAMETER = 64


TEXTS = Path(__file__).parent / "texts"
PROMPT = "TEXT_VIDEO_CALIBRATE_PROMPT"  # what it says, in each language's table of this area


def calibrator(prompt="Tap the colour to follow"):
    """It answers the message by storing the colour under the tap, as "#RRGGBB", in its variable."""
    color = Var("$$$.videoColor", "")
    return Actor("$$$.videoCalibrator", {"aim": (AIM, DIAMETER / 2, DIAMETER / 2)}, variables=[color], scripts=[
        when.receive(
            "$$$.videoCalibrate",
            do.looks_video("on"),
            do.show(),
            do.say(prompt),
            do.wait_until(get.mouse_down()),
            do.go_to(get.mouse_x(), get.mouse_y()),
            do.say(""),
            color.set(get.video_get_color()),
        ),
    ])


def build(assets, service):
    assets.files("video", {"aim.png": circle(DIAMETER, WHITE + "00", SUN, 6)})
    # The actor is a text of its own in every language, so that it asks in the language of the app.
    for code in ("", *languages.LANGUAGES):
        table = TEXTS / (languages.translation_name("strings.json", code) if code else "strings.json")
        if table.is_file():
            prompt = json.loads(table.read_text(encoding="utf-8")).get(PROMPT)
            actor = calibrator(prompt) if prompt else calibrator()
            assets.texts(table.name, {"TEXT_VIDEO_CALIBRATE_ACTOR": json.dumps(actor.json(), separators=(",", ":"))})
