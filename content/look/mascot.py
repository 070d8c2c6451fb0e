"""Vex, our mascot: a small round robot whose antennae make a V. It is drawn on a canvas of 260 x 290."""

from dataclasses import dataclass

from content.kit import ContentError, Drawing

from .palette import CORAL, DEEP_SKY, DEEP_VIOLET, INK, PINK, SKY, SUN, VIOLET, WHITE, lighter

WIDTH, HEIGHT = 260, 290
SHOULDERS = ((98, 206), (162, 206))
ROUND = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'


def _line(outline, colour=INK, width=6):
    return f'<path d="{outline}" stroke="{colour}" stroke-width="{width}" {ROUND}/>'


def _eye(x, y, size=1.0):
    return (f'<g transform="translate({x} {y}) scale({size})"><ellipse rx="12" ry="15.5" fill="{INK}"/>'
            f'<circle cx="4" cy="-6" r="4.8" fill="{WHITE}"/><circle cx="-4" cy="6" r="2.2" fill="{WHITE}"/></g>')


def _open_eyes(dx=0, dy=0, size=1.0):
    return _eye(100 + dx, 122 + dy, size) + _eye(160 + dx, 122 + dy, size)


EYES = {
    "open": _open_eyes(),
    "wide": _open_eyes(dy=-2, size=1.18),
    "up": _open_eyes(4, -5),
    "down": _open_eyes(0, 4),
    "right": _open_eyes(5, 0),
    "happy": _line("M88 127Q100 108 112 127M148 127Q160 108 172 127", width=7),
    "closed": _line("M88 123Q100 135 112 123M148 123Q160 135 172 123"),
    "wink": _eye(100, 122) + _line("M148 125Q160 112 172 125", width=7),
    "sad": _open_eyes(0, 3, 0.92) + _line("M86 105L106 98M174 105L154 98", width=4.5),
}

MOUTHS = {
    "smile": _line("M117 144Q130 157 143 144", width=5),
    "laugh": (f'<path d="M117 140H143Q147 140 146 144Q143 161 130 161T114 144Q113 140 117 140Z" fill="{INK}"/>'
              f'<path d="M120 156Q130 147 140 156Q136 160 130 160T120 156Z" fill="{CORAL}"/>'),
    "oh": f'<ellipse cx="130" cy="151" rx="7" ry="8.5" fill="{INK}"/>',
    "hmm": _line("M122 151L140 147", width=5),
    "frown": _line("M119 155Q130 144 141 155", width=5),
}

LAPTOP = (f'<rect x="76" y="204" width="108" height="68" rx="10" fill="{DEEP_VIOLET}"/>'
          f'<rect x="66" y="268" width="128" height="14" rx="7" fill="{VIOLET}"/>'
          + _line("M114 226L102 237L114 248M146 226L158 237L146 248M135 223L125 251", WHITE, 5))
SNORES = _line("M214 62H230L214 80H230M236 30H248L236 44H248", SUN, 5)
PUZZLEMENT = _line("M218 34Q220 18 233 19T244 36Q241 42 233 46V53M233 67V67.5", SUN, 8)
TEAR = f'<path d="M176 136Q186 151 182 155A7 7 0 0 1 170 155Q166 151 176 136Z" fill="{SKY}"/>'


@dataclass(frozen=True)
class Pose:
    """Hands are places on the canvas, `tilt` turns the head in degrees, `kick` and `droop` swing the feet and the
    antennae outwards, and `prop` is SVG drawn in front. For the frames of an animation, use `dataclasses.replace`."""

    left_hand: tuple = (66, 240)
    right_hand: tuple = (194, 240)
    eyes: str = "open"
    mouth: str = "smile"
    tilt: float = 0
    kick: float = 0
    droop: float = 0
    prop: str = ""


POSES = {
    "stand": Pose(),
    "wave": Pose(right_hand=(234, 166), mouth="laugh", tilt=-6),
    "cheer": Pose((26, 168), (234, 168), "happy", "laugh", kick=24),
    "point": Pose((74, 236), (240, 196), "right", tilt=4),
    "wink": Pose((74, 236), (222, 188), "wink", "laugh", tilt=-5),
    "think": Pose((72, 238), (158, 186), "up", "hmm", tilt=-7, prop=PUZZLEMENT),
    "surprised": Pose((66, 182), (194, 182), "wide", "oh"),
    "sad": Pose((82, 248), (178, 248), "sad", "frown", droop=30, prop=TEAR),
    "sleep": Pose((80, 246), (180, 246), "closed", "oh", tilt=-9, droop=20, prop=SNORES),
    "code": Pose((74, 246), (186, 246), "down", prop=LAPTOP),
    "hold": Pose((88, 232), (172, 232), mouth="laugh"),
}


def mascot(pose="stand", height=HEIGHT, holding=None):
    """Vex in one of POSES, or in a Pose of your own, optionally with a drawing (about 80 wide) between its hands."""
    pose = _look_up(pose)
    hands = (pose.left_hand, pose.right_hand)
    arms = "".join(_arm(shoulder, hand) for shoulder, hand in zip(SHOULDERS, hands))
    figure = Drawing(WIDTH, HEIGHT, _legs(pose.kick) + arms + _BODY + _head(pose) + pose.prop)
    if holding:
        figure = figure.add(holding, (hands[0][0] + hands[1][0]) / 2, (hands[0][1] + hands[1][1]) / 2)
    mittens = "".join(f'<circle cx="{x:g}" cy="{y:g}" r="15" fill="{VIOLET}"/>' for x, y in hands)
    return figure.raw(mittens).scaled(height / HEIGHT)


def face(pose="stand", size=200):
    """The head alone, on a square."""
    return Drawing(200, 200).at(Drawing(WIDTH, HEIGHT, _head(_look_up(pose))), -30, 0).scaled(size / 200)


def _look_up(pose):
    if isinstance(pose, str) and pose not in POSES:
        raise ContentError(f'the mascot has no pose "{pose}", only {", ".join(POSES)}')
    return POSES.get(pose, pose)


_BODY = (f'<rect x="88" y="170" width="84" height="88" rx="34" fill="{SKY}"/>'
         f'<path d="M89 186H171L172 197Q130 207 88 197Z" fill="{DEEP_SKY}"/>'
         f'<circle cx="130" cy="227" r="19" fill="{WHITE}"/>' + _line("M122 220L130 236L138 220", CORAL, 6.5))


def _arm(shoulder, hand):
    elbow = ((shoulder[0] + 2 * hand[0]) / 3, max(shoulder[1], (shoulder[1] + hand[1]) / 2 - 8) + 2)
    return _line(f"M{shoulder[0]} {shoulder[1]}Q{elbow[0]:g} {elbow[1]:g} {hand[0]:g} {hand[1]:g}", DEEP_SKY, 17)


def _legs(kick):
    leg = (f'<g transform="rotate({kick:g} 112 244)">{_line("M112 244V268", DEEP_SKY, 17)}'
           f'<path d="M90 277Q90 261 110 261Q125 261 125 277Q125 282 120 282H95Q90 282 90 277Z" fill="{VIOLET}"/></g>')
    return leg + _mirror(leg)


def _head(pose):
    def antenna(tip):
        return (f'<g transform="rotate({-pose.droop:g} 128 66)">{_line("M128 66L106 30", DEEP_SKY, 8)}'
                f'<circle cx="103" cy="25" r="13" fill="{tip}"/>'
                f'<circle cx="99" cy="21" r="3.6" fill="{lighter(tip, 0.7)}"/></g>')

    ear = f'<rect x="34" y="102" width="26" height="46" rx="13" fill="{VIOLET}"/>'
    cheek = f'<ellipse cx="83" cy="146" rx="10" ry="6.5" fill="{lighter(PINK)}"/>'
    return (f'<g transform="rotate({pose.tilt:g} 130 180)">{antenna(SUN)}{_mirror(antenna(CORAL))}{ear}{_mirror(ear)}'
            f'<rect x="46" y="58" width="168" height="130" rx="58" fill="{SKY}"/>'
            + _line("M70 82Q82 69 102 68", lighter(SKY, 0.5), 6)
            + f'<rect x="61" y="82" width="138" height="92" rx="43" fill="{WHITE}"/>'
            f"{cheek}{_mirror(cheek)}{EYES[pose.eyes]}{MOUTHS[pose.mouth]}</g>")


def _mirror(markup):
    return f'<g transform="matrix(-1 0 0 1 {WIDTH} 0)">{markup}</g>'
