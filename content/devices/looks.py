"""The devices as actors: each drawn on a square of `SIZE` pixels, seen from where a child knows it best."""

from content.kit import blank, circle, path, polygon, rect
from content.look.palette import (CORAL, DEEP_SKY, DUSK, GREEN, INK, MIST, NIGHT, ORANGE, PAPER, SKY, SLATE, STEEL,
                                  SUN, TEAL, WHITE, alpha, darker, lighter)

from content.devices.pictures import lights

SIZE = 200
SMILE = 10813998
HEART = 11533764


def rotor(spinning):
    """A propeller in its guard, from above; a spinning one is a blur."""
    guard = circle(62, alpha(WHITE, 0.35 if spinning else 0.18), stroke=STEEL, stroke_width=3)
    if spinning:
        return guard.add(circle(50, alpha(SKY, 0.35))).add(circle(12, SLATE))
    blade = rect(52, 9, MIST, radius=4.5, stroke=SLATE, stroke_width=1.5)
    return guard.add(blade.rotated(30)).add(circle(12, SLATE))


def quadcopter(body, spinning=False, front=None):
    """Four arms in an X with a rotor on each end and the hull in the middle, the front at the top."""
    drawing = blank(SIZE).add(path(SIZE, SIZE, "M48 48L152 152M152 48L48 152", stroke=SLATE, stroke_width=14))
    for x, y in ((46, 46), (154, 46), (46, 154), (154, 154)):
        drawing = drawing.add(rotor(spinning), x, y)
    hull = rect(70, 84, body, radius=28, stroke=darker(body, 0.3), stroke_width=3)
    hull = hull.add(circle(18, NIGHT, stroke=WHITE, stroke_width=3), 35, 22).add(circle(8, GREEN), 35, 68)
    drawing = drawing.add(hull)
    return drawing.add(front, 100, 40) if front else drawing


def grabber(closed):
    """Two jaws at the drone's front, open or holding on."""
    spread = 6 if closed else 16
    claw = blank(60, 44).add(rect(36, 10, ORANGE, radius=5, stroke=darker(ORANGE, 0.3), stroke_width=2), 30, 36)
    for side in (-1, 1):
        tip = 30 + side * spread
        claw = claw.add(path(60, 44, f"M{30 + side * 14} 34Q{tip + side * 10} 18 {tip} 4", stroke=ORANGE,
                             stroke_width=7))
    return claw


def wing_drone(spinning=False):
    """A drone that flies as a plane: one wide wing, a rotor at each end of it, and a tail fin."""
    wing = polygon(SIZE, SIZE, [(14, 112), (100, 80), (186, 112), (186, 128), (100, 108), (14, 128)], SUN, 4)
    drawing = blank(SIZE).add(wing)
    for x, y in ((30, 88), (170, 88), (30, 152), (170, 152)):
        drawing = drawing.add(path(SIZE, SIZE, f"M{x} 118L{x} {y}", stroke=SLATE, stroke_width=8))
        drawing = drawing.add(rotor(spinning).scaled(0.8), x, y)
    hull = rect(44, 96, CORAL, radius=22, stroke=darker(CORAL, 0.3), stroke_width=3)
    hull = hull.add(circle(16, NIGHT, stroke=WHITE, stroke_width=3), 22, 20)
    return drawing.add(hull, 100, 100)


def jumping_robot(jumping=False):
    """Two big wheels with the body between them, from the front; a jump stretches its spring foot."""
    lift = 34 if jumping else 0
    drawing = blank(SIZE)
    if jumping:
        drawing = drawing.add(path(SIZE, SIZE, "M100 150L86 158L114 166L86 174L114 182L100 190", stroke=STEEL,
                                   stroke_width=7))
        drawing = drawing.add(rect(70, 10, alpha(INK, 0.25), radius=5), 100, 194)
    else:
        drawing = drawing.add(rect(150, 12, alpha(INK, 0.25), radius=6), 100, 184)
    for x in (46, 154):
        wheel = circle(80, INK, stroke=darker(INK, 0.4), stroke_width=6).add(circle(44, SLATE)).add(circle(16, STEEL))
        drawing = drawing.add(wheel, x, 132 - lift)
    body = rect(80, 96, lighter(DUSK, 0.15), radius=20, stroke=SLATE, stroke_width=3)
    for x in (24, 56):
        body = body.add(circle(24, NIGHT), x, 34).add(circle(12, GREEN if jumping else TEAL), x, 34)
    body = body.add(rect(40, 8, STEEL, radius=4), 40, 70)
    return drawing.add(body, 100, 112 - lift)


def hub(light):
    """The building kit's hub: a brick with studs on top, its button and the light beside it."""
    brick = rect(150, 110, PAPER, radius=18, stroke=STEEL, stroke_width=4)
    brick = brick.add(rect(150, 30, TEAL, radius=(18, 18, 0, 0)), 75, 15)
    brick = brick.add(circle(40, MIST, stroke=STEEL, stroke_width=3), 52, 70)
    glow = circle(34, alpha(SKY, 0.5)).add(circle(20, DEEP_SKY)) if light else circle(20, SLATE)
    brick = brick.add(glow, 106, 70)
    drawing = blank(SIZE)
    for x in (46, 82, 118, 154):
        drawing = drawing.add(rect(24, 18, lighter(TEAL, 0.2), radius=5, stroke=darker(TEAL, 0.2), stroke_width=2),
                              x, 52)
    drawing = drawing.add(brick, 100, 114)
    for x in (50, 150):
        drawing = drawing.add(rect(22, 14, INK, radius=4), x, 172)
    return drawing


def board(pattern):
    """The board from the front: its lights showing `pattern`, buttons A and B, and the pins along the bottom."""
    face = rect(188, 148, DUSK, radius=20, stroke=SLATE, stroke_width=4)
    face = face.add(lights(pattern).scaled(1.1), 94, 66)
    for x in (24, 164):
        face = face.add(circle(30, INK, stroke=SUN, stroke_width=4), x, 66)
    for x in range(14, 176, 8):
        face = face.add(rect(5, 16, SUN, radius=2), x, 138)
    for x in (30, 94, 158):
        face = face.add(circle(18, SUN, stroke=darker(SUN, 0.3), stroke_width=2), x, 136)
    return blank(SIZE).add(face, 100, 104)
