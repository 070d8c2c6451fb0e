"""The actor that "get color from video" shows: the user taps the colour to follow in the camera's picture."""

import json

from content.kit import circle
from content.kit.languages import translation_name
from content.kit.project import Actor, Var, do, get, when
from content.look.palette import SUN, WHITE

AIM = "video/aim.png"
DIAMETER = 64

# What the actor asks, in the languages that have it; the others get English.
PROMPTS = {"th": "แตะสีที่จะให้ติดตาม"}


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
    assets.texts("strings.json", {"TEXT_VIDEO_CALIBRATE_ACTOR": _encoded(calibrator())})
    for code, prompt in PROMPTS.items():
        assets.texts(translation_name("strings.json", code), {"TEXT_VIDEO_CALIBRATE_ACTOR": _encoded(calibrator(prompt))})


def _encoded(actor):
    return json.dumps(actor.json(), separators=(",", ":"), ensure_ascii=False)
