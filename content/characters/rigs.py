"""The skeleton characters: five rigs of our own, the skins of their presets, and the document that lists them.

A rig stands with its feet on its origin, y pointing up, one unit a canvas pixel. Each part is a picture of its own
("skel/skins/RIG/PRESET/SLOT.png") hung on a bone, so children can dress a character part by part.
"""

import math

from content.kit import Drawing
from content.look.palette import (CORAL, DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, GREEN, INDIGO, NIGHT, ORANGE,
                                  PINK, SKY, SLATE, SUN, TEAL, VIOLET, WHITE, darker, lighter)

HUMAN_PARTS = {
    "Head": ["head"], "Hair": ["hair"], "Body": ["torso"], "Arms": ["armL", "armR"], "Legs": ["legL", "legR"],
}
HUMAN_MACROS = {"Outfit": ["Body", "Arms", "Legs"]}
ANIMAL_PARTS = {"Head": ["head"], "Body": ["body"], "Legs": ["legBL", "legBR", "legFL", "legFR"], "Tail": ["tail"]}
ANIMAL_MACROS = {"Fur": ["Body", "Legs", "Tail"]}

# The colours of each preset (skin, hair, shirt, trousers, shoes), its hair and what its shirt shows. The first preset of
# each rig comes with the app; the others are downloaded with the builder's previews.
HUMAN_PRESETS = {
    "sunny": (("#F6C9A8", "#8A4B2A", SUN, INDIGO, CORAL), "short", "pocket"),
    "ocean": (("#C98F65", NIGHT, SKY, DEEP_SKY, WHITE), "bun", "stripes"),
    "forest": (("#8D5A3B", "#3B2416", GREEN, "#6B4A2B", DEEP_GREEN), "curly", "leaf"),
    "candy": (("#FADCC8", "#E8579A", PINK, VIOLET, WHITE), "long", "heart"),
    "space": (("#B5774F", "#E8EDF7", SLATE, NIGHT, ORANGE), "spiky", "star"),
}
TROLL_PRESETS = {
    "mossy": (("#7FBF6A", "#3E6B2F", ORANGE, "#6B4A2B", SLATE), "horns", "pocket"),
    "stony": (("#9AA3B5", SLATE, TEAL, INDIGO, NIGHT), "horns", "stripes"),
    "berry": (("#B48BE0", DEEP_VIOLET, PINK, VIOLET, INDIGO), "horns", "heart"),
    "lava": (("#E8765A", NIGHT, SUN, DEEP_CORAL, NIGHT), "horns", "star"),
}
# Fur, patches, nose, and the marks on the fur.
ANIMAL_PRESETS = {
    "ginger": (ORANGE, "#FFE3C2", NIGHT, "stripes"),
    "snowy": ("#F2F4FA", "#B9C2DA", PINK, None),
    "cocoa": ("#8A5A3C", "#D9B08C", NIGHT, None),
    "spotty": (WHITE, "#EFE4D6", NIGHT, "spots"),
    "minty": (TEAL, "#D7FFF8", DEEP_VIOLET, "spots"),
}


class Rig:
    """Bones, slots in drawing order, one region to each slot, and the animations."""

    def __init__(self):
        self.bones, self.slots, self.regions, self.animations = [], [], {}, {}

    def bone(self, name, parent=None, x=0, y=0):
        self.bones.append({"name": name, **({"parent": parent} if parent else {}), "x": x, "y": y})

    def slot(self, name, bone, width, height, x=0, y=0):
        self.slots.append({"name": name, "bone": bone, "attachment": name})
        self.regions[name] = (width, height, x, y)

    def animate(self, name, duration, bones):
        """`bones` maps a bone to its swing in degrees and its bob in units, each a list of values spread evenly."""
        timelines = {}
        for bone, (angles, bobs) in bones.items():
            keys = {}
            if angles:
                keys["rotate"] = [{"time": round(duration * i / (len(angles) - 1), 3), "angle": a}
                                  for i, a in enumerate(angles)]
            if bobs:
                keys["translate"] = [{"time": round(duration * i / (len(bobs) - 1), 3), "x": 0, "y": b}
                                     for i, b in enumerate(bobs)]
            timelines[bone] = keys
        self.animations[name] = {"bones": timelines}

    def json(self):
        skin = {name: {name: {"x": x, "y": y, "width": w, "height": h}} for name, (w, h, x, y) in self.regions.items()}
        return {"bones": self.bones, "slots": self.slots, "skins": {"default": skin}, "animations": self.animations}


# Humans, trolls and the tiny ones share one body plan in other proportions.

def human_rig(scale, wide=1.0, head=1.0):
    def s(value):
        return round(value * scale)

    rig = Rig()
    leg, torso, arm = (s(70 * wide), s(300)), (s(200 * wide), s(270)), (s(62 * wide), s(240))
    face = (s(230 * head * wide), s(230 * head))
    rig.bone("root")
    rig.bone("hip", "root", 0, leg[1])
    rig.bone("neck", "hip", 0, torso[1] - s(30))
    rig.bone("armL", "hip", -(torso[0] // 2 + arm[0] // 3), torso[1] - s(50))
    rig.bone("armR", "hip", torso[0] // 2 + arm[0] // 3, torso[1] - s(50))
    rig.bone("legL", "hip", -(torso[0] // 4), s(10))
    rig.bone("legR", "hip", torso[0] // 4, s(10))
    rig.slot("armL", "armL", *arm, 0, -arm[1] // 2 + s(20))
    rig.slot("armR", "armR", *arm, 0, -arm[1] // 2 + s(20))
    rig.slot("legL", "legL", leg[0], leg[1] + s(10), 0, -(leg[1] + s(10)) / 2)
    rig.slot("legR", "legR", leg[0], leg[1] + s(10), 0, -(leg[1] + s(10)) / 2)
    rig.slot("torso", "hip", *torso, 0, torso[1] // 2 - s(10))
    rig.slot("head", "neck", *face, 0, face[1] // 2 - s(20))
    rig.slot("hair", "neck", round(face[0] * 1.12), round(face[1] * 1.12), 0, face[1] // 2 - s(10))

    bob = s(8)
    rig.animate("Idle", 1.6, {"hip": ([], [0, bob, 0]), "neck": ([0, 3, 0, -3, 0], []),
                              "armL": ([0, -4, 0], []), "armR": ([0, 4, 0], [])})
    for name, stride, lean in (("Walk", 22, 0), ("Side Walk", 30, -4)):
        rig.animate(name, 0.8, {"hip": ([lean, lean, lean], [0, bob, 0, bob, 0]),
                                "legL": ([stride, -stride, stride], []), "legR": ([-stride, stride, -stride], []),
                                "armL": ([-stride, stride, -stride], []), "armR": ([stride, -stride, stride], [])})
    return rig


def animal_rig():
    rig = Rig()
    rig.bone("root")
    rig.bone("body", "root", 0, 260)
    rig.bone("neck", "body", 220, 80)
    rig.bone("tail", "body", -240, 50)
    for name, x in (("legBL", -190), ("legBR", -130), ("legFL", 130), ("legFR", 190)):
        rig.bone(name, "body", x, -70)
    for name in ("legBR", "legFR"):
        rig.slot(name, name, 76, 200, 0, -90)
    rig.slot("tail", "tail", 160, 110, -60, 40)
    rig.slot("body", "body", 580, 270)
    for name in ("legBL", "legFL"):
        rig.slot(name, name, 76, 200, 0, -90)
    rig.slot("head", "neck", 250, 240, 70, 60)

    rig.animate("Idle", 1.6, {"body": ([], [0, 6, 0]), "tail": ([0, 14, 0, -10, 0], []), "neck": ([0, 4, 0], [])})
    for name, stride in (("Walk", 18), ("Side Walk", 24)):
        rig.animate(name, 0.7, {"body": ([], [0, 8, 0, 8, 0]), "tail": ([10, -10, 10], []),
                                "legFL": ([stride, -stride, stride], []), "legBR": ([stride, -stride, stride], []),
                                "legFR": ([-stride, stride, -stride], []), "legBL": ([-stride, stride, -stride], [])})
    return rig


# The pictures of the parts, each filling its region.

def eyes(w, h, y, size, colour=NIGHT):
    dx = w * 0.2
    return "".join(f'<ellipse cx="{cx:g}" cy="{y:g}" rx="{size * 0.8:g}" ry="{size:g}" fill="{colour}"/>'
                   f'<circle cx="{cx + size * 0.3:g}" cy="{y - size * 0.4:g}" r="{size * 0.35:g}" fill="{WHITE}"/>'
                   for cx in (w / 2 - dx, w / 2 + dx))


def human_head(w, h, skin_colour, troll=False):
    ears = "".join(f'<ellipse cx="{cx:g}" cy="{h * 0.55:g}" rx="{w * 0.09:g}" ry="{h * 0.12:g}" '
                   f'fill="{darker(skin_colour, 0.08)}"/>' for cx in (w * 0.09, w * 0.91))
    face = f'<rect x="{w * 0.1:g}" y="{h * 0.06:g}" width="{w * 0.8:g}" height="{h * 0.9:g}" rx="{w * 0.36:g}" ' \
           f'fill="{skin_colour}"/>'
    cheeks = "".join(f'<circle cx="{cx:g}" cy="{h * 0.7:g}" r="{w * 0.06:g}" fill="{PINK}" fill-opacity="0.45"/>'
                     for cx in (w * 0.27, w * 0.73))
    smile = f'<path d="M{w * 0.38:g} {h * 0.74:g} Q{w / 2:g} {h * 0.86:g} {w * 0.62:g} {h * 0.74:g}" ' \
            f'fill="none" stroke="{NIGHT}" stroke-width="{w * 0.035:g}" stroke-linecap="round"/>'
    tusks = ""
    if troll:
        tusks = "".join(f'<path d="M{x:g} {h * 0.8:g} l{w * 0.03:g} -{h * 0.1:g} l{w * 0.03:g} {h * 0.1:g}Z" '
                        f'fill="{WHITE}"/>' for x in (w * 0.36, w * 0.58))
    return Drawing(w, h, ears + face + cheeks + eyes(w, h, h * 0.55, w * 0.05) + smile + tusks)


def human_hair(w, h, colour, style):
    top = f'<path d="M{w * 0.1:g} {h * 0.5:g} Q{w * 0.1:g} {h * 0.04:g} {w / 2:g} {h * 0.04:g} ' \
          f'Q{w * 0.9:g} {h * 0.04:g} {w * 0.9:g} {h * 0.5:g} Q{w * 0.7:g} {h * 0.2:g} {w * 0.45:g} {h * 0.3:g} ' \
          f'Q{w * 0.25:g} {h * 0.36:g} {w * 0.1:g} {h * 0.5:g}Z" fill="{colour}"/>'
    if style == "bun":
        top += f'<circle cx="{w / 2:g}" cy="{h * 0.07:g}" r="{w * 0.13:g}" fill="{colour}"/>'
    if style == "curly":
        top += "".join(f'<circle cx="{w * x:g}" cy="{h * y:g}" r="{w * 0.11:g}" fill="{colour}"/>'
                       for x, y in ((0.14, 0.4), (0.24, 0.18), (0.42, 0.08), (0.6, 0.08), (0.77, 0.18), (0.86, 0.4)))
    if style == "spiky":
        top += "".join(f'<path d="M{w * x:g} {h * 0.2:g} L{w * (x + 0.05):g} {-h * 0.01 + h * 0.02:g} '
                       f'L{w * (x + 0.12):g} {h * 0.18:g}Z" fill="{colour}"/>' for x in (0.2, 0.34, 0.48, 0.62))
    if style == "long":
        top += "".join(f'<rect x="{x:g}" y="{h * 0.3:g}" width="{w * 0.14:g}" height="{h * 0.66:g}" '
                       f'rx="{w * 0.07:g}" fill="{colour}"/>' for x in (w * 0.04, w * 0.82))
    if style == "horns":
        top = "".join(f'<path d="M{x:g} {h * 0.3:g} q{w * 0.02:g} -{h * 0.28:g} {d * w * 0.12:g} -{h * 0.26:g} '
                      f'q-{d * w * 0.02:g} {h * 0.14:g} {d * w * 0.04:g} {h * 0.3:g}Z" fill="{lighter(colour, 0.6)}"/>'
                      for x, d in ((w * 0.25, -1), (w * 0.75, 1))) + \
              f'<ellipse cx="{w / 2:g}" cy="{h * 0.16:g}" rx="{w * 0.22:g}" ry="{h * 0.1:g}" fill="{colour}"/>'
    return Drawing(w, h, top)


def pattern(w, h, kind, colour):
    """What a shirt or a coat shows, on its middle."""
    cx, cy, r = w / 2, h * 0.55, w * 0.13
    if kind == "stripes":
        return "".join(f'<rect x="0" y="{h * y:g}" width="{w:g}" height="{h * 0.08:g}" fill="{colour}"/>'
                       for y in (0.36, 0.56, 0.76))
    if kind == "star":
        points = " ".join(f"{cx + (r if i % 2 == 0 else r * 0.45) * math.sin(math.pi * i / 5):.1f},"
                          f"{cy - (r if i % 2 == 0 else r * 0.45) * math.cos(math.pi * i / 5):.1f}" for i in range(10))
        return f'<polygon points="{points}" fill="{colour}"/>'
    if kind == "heart":
        return f'<path d="M{cx:g} {cy + r:g} C{cx - r * 1.6:g} {cy - r * 0.2:g} {cx - r * 0.5:g} {cy - r * 1.3:g} ' \
               f'{cx:g} {cy - r * 0.4:g} C{cx + r * 0.5:g} {cy - r * 1.3:g} {cx + r * 1.6:g} {cy - r * 0.2:g} ' \
               f'{cx:g} {cy + r:g}Z" fill="{colour}"/>'
    if kind == "leaf":
        return f'<path d="M{cx - r:g} {cy + r:g} Q{cx - r:g} {cy - r:g} {cx + r:g} {cy - r:g} Q{cx + r:g} {cy + r:g} ' \
               f'{cx - r:g} {cy + r:g}Z" fill="{colour}"/>'
    if kind == "spots":
        return "".join(f'<ellipse cx="{w * x:g}" cy="{h * y:g}" rx="{w * 0.06:g}" ry="{h * 0.09:g}" fill="{colour}"/>'
                       for x, y in ((0.2, 0.3), (0.45, 0.22), (0.7, 0.35), (0.32, 0.6), (0.82, 0.62)))
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{colour}"/>'


def human_torso(w, h, skin_colour, shirt, kind="pocket"):
    neck = f'<rect x="{w * 0.38:g}" y="0" width="{w * 0.24:g}" height="{h * 0.2:g}" fill="{skin_colour}"/>'
    body = f'<rect x="0" y="{h * 0.08:g}" width="{w:g}" height="{h * 0.92:g}" rx="{w * 0.22:g}" fill="{shirt}"/>'
    collar = f'<path d="M{w * 0.34:g} {h * 0.08:g} L{w / 2:g} {h * 0.24:g} L{w * 0.66:g} {h * 0.08:g}Z" ' \
             f'fill="{skin_colour}"/>'
    return Drawing(w, h, neck + body + collar + pattern(w, h, kind, lighter(shirt, 0.45))).clipped(w * 0.22)


def human_arm(w, h, skin_colour, shirt):
    sleeve = f'<rect x="0" y="0" width="{w:g}" height="{h * 0.8:g}" rx="{w / 2:g}" fill="{darker(shirt, 0.08)}"/>'
    hand = f'<circle cx="{w / 2:g}" cy="{h - w / 2:g}" r="{w / 2:g}" fill="{skin_colour}"/>'
    return Drawing(w, h, sleeve + hand)


def human_leg(w, h, trousers, shoes):
    leg = f'<rect x="{w * 0.08:g}" y="0" width="{w * 0.84:g}" height="{h * 0.9:g}" rx="{w * 0.3:g}" ' \
          f'fill="{trousers}"/>'
    shoe = f'<rect x="0" y="{h * 0.84:g}" width="{w:g}" height="{h * 0.16:g}" rx="{h * 0.07:g}" fill="{shoes}"/>'
    return Drawing(w, h, leg + shoe)


def human_skins(rig, colours, hair_style, troll=False, kind="pocket"):
    skin_colour, hair, shirt, trousers, shoes = colours

    def size(slot):
        return rig.regions[slot][:2]

    return {
        "head.png": human_head(*size("head"), skin_colour, troll),
        "hair.png": human_hair(*size("hair"), hair, hair_style),
        "torso.png": human_torso(*size("torso"), skin_colour, shirt, kind),
        "armL.png": human_arm(*size("armL"), skin_colour, shirt),
        "armR.png": human_arm(*size("armR"), skin_colour, shirt),
        "legL.png": human_leg(*size("legL"), trousers, shoes),
        "legR.png": human_leg(*size("legR"), trousers, shoes),
    }


def animal_skins(rig, colours):
    fur, patch, nose, marks = (*colours, None)[:4]
    (bw, bh), (hw, hh), (tw, th), (lw, lh) = (rig.regions[s][:2] for s in ("body", "head", "tail", "legFL"))
    # A line a little darker than the fur, so that a pale animal still stands out on a pale stage.
    line = darker(fur, 0.3)
    o = 8

    def outlined(x, y, w, h, radius, fill):
        return (f'<rect x="{x + o / 2:g}" y="{y + o / 2:g}" width="{w - o:g}" height="{h - o:g}" rx="{radius:g}" '
                f'fill="{fill}" stroke="{line}" stroke-width="{o}"/>')

    body = Drawing(bw, bh, outlined(0, 0, bw, bh, bh * 0.46, fur) +
                   f'<ellipse cx="{bw * 0.5:g}" cy="{bh * 0.72:g}" rx="{bw * 0.3:g}" ry="{bh * 0.2:g}" '
                   f'fill="{patch}"/>' + (pattern(bw, bh * 0.6, marks, nose) if marks else ""))
    ears = "".join(f'<path d="M{x:g} {hh * 0.35:g} L{x + d * hw * 0.08:g} {o / 2:g} L{x + d * hw * 0.3:g} '
                   f'{hh * 0.25:g}Z" fill="{darker(fur, 0.15)}" stroke="{line}" stroke-width="{o}" '
                   f'stroke-linejoin="round"/>' for x, d in ((hw * 0.18, 1), (hw * 0.82, -1)))
    face = outlined(hw * 0.08, hh * 0.14, hw * 0.84, hh * 0.84, hw * 0.36, fur) + \
        f'<ellipse cx="{hw / 2:g}" cy="{hh * 0.74:g}" rx="{hw * 0.24:g}" ry="{hh * 0.16:g}" fill="{patch}"/>' \
        f'<ellipse cx="{hw / 2:g}" cy="{hh * 0.66:g}" rx="{hw * 0.07:g}" ry="{hh * 0.05:g}" fill="{nose}"/>' \
        f'<path d="M{hw * 0.42:g} {hh * 0.78:g} Q{hw / 2:g} {hh * 0.86:g} {hw * 0.58:g} {hh * 0.78:g}" ' \
        f'fill="none" stroke="{NIGHT}" stroke-width="{hw * 0.03:g}" stroke-linecap="round"/>'
    head = Drawing(hw, hh, ears + face + eyes(hw, hh, hh * 0.5, hw * 0.05))
    curve = f'M{tw - o:g} {th * 0.75:g} Q{tw * 0.45:g} {th * 0.9:g} {th * 0.3:g} {th * 0.3:g}'
    tail = Drawing(tw, th, f'<path d="{curve}" fill="none" stroke="{line}" stroke-width="{th * 0.34 + o:g}" '
                           f'stroke-linecap="round"/>'
                           f'<path d="{curve}" fill="none" stroke="{fur}" stroke-width="{th * 0.34 - o:g}" '
                           f'stroke-linecap="round"/>'
                           f'<circle cx="{th * 0.3:g}" cy="{th * 0.3:g}" r="{th * 0.18:g}" fill="{patch}"/>')

    def leg(shade):
        return Drawing(lw, lh, outlined(0, 0, lw, lh, (lw - o) / 2, shade) +
                       f'<rect x="{o:g}" y="{lh * 0.8:g}" width="{lw - 2 * o:g}" height="{lh * 0.2 - o:g}" '
                       f'rx="{lw * 0.25:g}" fill="{patch}"/>')

    far = darker(fur, 0.12)
    return {"body.png": body, "head.png": head, "tail.png": tail, "legFL.png": leg(fur), "legBL.png": leg(fur),
            "legFR.png": leg(far), "legBR.png": leg(far)}


# Type: the rig, its presets with their skins, its parts and its macros.
def characters():
    female, male, troll, tiny, animal = human_rig(1.0), human_rig(1.0, 1.08), human_rig(0.5, 1.6, 1.1), \
        human_rig(0.22, 1.0, 1.5), animal_rig()

    def humans(rig, presets, troll=False):
        return {p: human_skins(rig, c, hair, troll, kind) for p, (c, hair, kind) in presets.items()}

    long_hair = {p: (c, "long" if hair in ("short", "spiky") else hair, kind)
                 for p, (c, hair, kind) in HUMAN_PRESETS.items()}
    return {
        "Female": (female, humans(female, long_hair), HUMAN_PARTS, HUMAN_MACROS),
        "Male": (male, humans(male, HUMAN_PRESETS), HUMAN_PARTS, HUMAN_MACROS),
        "Quadruped": (animal, {p: animal_skins(animal, c) for p, c in ANIMAL_PRESETS.items()}, ANIMAL_PARTS,
                      ANIMAL_MACROS),
        "Troll": (troll, humans(troll, TROLL_PRESETS, troll=True), HUMAN_PARTS, HUMAN_MACROS),
        "Tiny": (tiny, humans(tiny, HUMAN_PRESETS), HUMAN_PARTS, HUMAN_MACROS),
    }
