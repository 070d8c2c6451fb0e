"""The pictures and sounds of the course screens: the download clouds, the quiz, and the dialogs that celebrate the
end of a module, a chapter and a course."""

from content.kit import Synth, Tone, circle, gradient, icon, illustration, rect, stack
from content.look.frames import badge, symbol
from content.look.palette import CORAL, DEEP_SKY, DUSK, GREEN, INDIGO, NIGHT, SKY, SUN, VIOLET, WHITE, alpha, mix
from content.look.scenery import quiet_stars

CLOUD = 200  # the large status clouds, in points
MARK = 28  # the marks of the graded quiz
STAR = 110  # the stars of the end-of-module dialog
DIALOG = (45, 587)  # the dialogs' nine-slice: a 22-point rim around one stretchable column


def _ground(top, bottom):
    # Stretched over the whole screen, so it has no detail that would show the stretch.
    return stack(rect(512, 384, gradient(top, bottom)), quiet_stars(512, 384, spacing=110, seed=9).faded(0.25))


def _cloud(colour, sign=None, ink=WHITE):
    cloud = icon("cloud", CLOUD, colour)
    return cloud if sign is None else stack(cloud, symbol(sign, CLOUD * 0.34, ink).padded(CLOUD, CLOUD))


def build(assets, service):
    assets.pictures("controls", {
        "cloud-blue-large.png": _cloud(SKY),
        "cloud-white-large.png": _cloud(WHITE),
        "cloud-success-large.png": _cloud(GREEN, "check"),
        "cloud-error-large.png": _cloud(CORAL, "x"),
        "icon-download.png": symbol("download-simple", CLOUD * 0.34, WHITE),
    })
    assets.pictures("common", {
        "quiz-bg.png": _ground(mix(INDIGO, VIOLET, 0.35), INDIGO),
    })
    assets.pictures("quiz", {
        "passed-1.png": illustration("party-popper", 220),
        "try-again-1.png": illustration("thinking-face", 220),
        "failed-1.png": illustration("cross-mark", 180),
        "check.png": stack(circle(MARK, GREEN), symbol("check", MARK * 0.6, WHITE).padded(MARK, MARK)),
        "x.png": stack(circle(MARK, CORAL), symbol("x", MARK * 0.55, WHITE).padded(MARK, MARK)),
    })
    assets.pictures("course", {
        "9-slice-long-gradientbg.png": rect(*DIALOG, gradient(DUSK, INDIGO), radius=20, stroke=alpha(WHITE, 0.35),
                                            stroke_width=3),
        "star-large-empty.png": icon("star", STAR, alpha(WHITE, 0.22)),
        "star-large-fill.png": icon("star", STAR, SUN),
        "button-levels.png": badge("squares-four", 72, DEEP_SKY),
        "button-redo.png": badge("arrow-counter-clockwise", 72, DEEP_SKY),
        "button-forward.png": badge("arrow-right", 72, GREEN),
        "award-shadow.png": circle(180, alpha(NIGHT, 0.45)).scaled(1, 0.18),
        "icon-certificate.png": illustration("scroll", 200),
    })
    assets.put("sounds/star.mp3", Synth(Tone(880, 1320, 0.25), Tone(1760, 2640, 0.18, level=0.4), volume=0.5))
    assets.put("sounds/points.mp3", Synth(Tone(660, 660, 0.08), Tone(990, 990, 0.08, start=0.09),
                                          Tone(1320, 1320, 0.16, start=0.18), volume=0.45))
