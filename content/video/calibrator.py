"""The actor that "get color from video" shows: the user taps the colour to follow in the camera's picture."""

import json

from content.kit import circle
from content.kit.project import Actor, Var, do, get, when
from content.look.palette import SUN, WHITE

AIM = "video/aim.png"
DIAMETER = 64


def calibrator():
    """It answers the message by storing the colour under the tap, as "#RRGGBB", in its variable."""
    color = Var("$$$.videoColor", "")
    return Actor("$$$.videoCalibrator", {"aim": (AIM, DIAMETER / 2, DIAMETER / 2)}, variables=[color], scripts=[
        when.receive(
            "$$$.videoCalibrate",
            do.looks_video("on"),
            do.show(),
            do.say("Tap the colour to follow"),
            do.wait_until(get.mouse_down()),
            do.go_to(get.mouse_x(), get.mouse_y()),
            do.say(""),
            color.set(get.video_get_color()),
        ),
    ])


def build(assets, service):
    assets.files("video", {"aim.png": circle(DIAMETER, WHITE + "00", SUN, 6)})
    assets.texts("strings.json", {"TEXT_VIDEO_CALIBRATE_ACTOR": json.dumps(calibrator().json(), separators=(",", ":"))})
