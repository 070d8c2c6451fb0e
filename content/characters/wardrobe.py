"""The character builder's wardrobe: the document of rigs, the previews of presets and parts, the icons of the
groupings and the pictures of the builder's page.

The app ships the document, the rigs and the first preset of each rig; the previews and the other skins come in the
skeleton assets that the service sends ("skel/skelassets.zip"), whose manifest "skel/skel.json" carries the version.
"""

from content.characters.rigs import characters
from content.kit import Drawing, blank, circle, gradient, icon, rect
from content.look.palette import (DEEP_SKY, DEEP_VIOLET, DUSK, NIGHT, SKY, SLATE, STEEL, SUN, WHITE, alpha, darker,
                                  lighter, mix)

SKELETON_ASSETS_VERSION = 1

# The groupings of the builder's editor, each with its subcategories; the first is what a grouping opens on.
GROUPINGS = {
    "human": {"Head": ["Head"], "Hair": ["Hair"], "Outfit": ["Outfit", "Body", "Arms", "Legs"]},
    "animal": {"Head": ["Head"], "Fur": ["Fur", "Body", "Legs", "Tail"]},
}
# A Phosphor icon for each grouping and subcategory.
ICONS = {"Head": "smiley", "Hair": "scissors", "Outfit": "t-shirt", "Fur": "paw-print", "Body": "t-shirt",
         "Arms": "hand", "Legs": "sneaker", "Tail": "shooting-star"}
# Thumbnail sizes in pixels, as the presets page draws them.
THUMBNAILS = {"Female": (120, 250), "Male": (120, 250), "Quadruped": (250, 250), "Troll": (150, 150),
              "Tiny": (100, 100)}

OPTION_SIDE = 200  # shown 100 points wide
# The card behind each skin in the builder's column: a middle tone, on which white hair and fur show as well as black.
OPTION_GROUND = mix(STEEL, SLATE, 0.45)
GROUPING_SIDE = 220  # shown 110 points wide
SUBCATEGORY_SIDE = 150  # shown 50 points wide


def name_key(rig):
    return f"TEXT_CHARBUILDER_RIG_{rig.upper()}"


def is_animal(parts):
    return "Tail" in parts


def world_boxes(rig):
    """Each slot's box in the setup pose, (left, top, width, height) with y up, in drawing order."""
    bones = {}
    for bone in rig.bones:
        parent = bones.get(bone.get("parent"), (0, 0))
        bones[bone["name"]] = (parent[0] + bone["x"], parent[1] + bone["y"])
    boxes = {}
    for slot in rig.slots:
        w, h, x, y = rig.regions[slot["name"]]
        bx, by = bones[slot["bone"]]
        boxes[slot["name"]] = (bx + x - w / 2, by + y + h / 2, w, h)
    return boxes


def compose(rig, pictures, slots):
    """The pictures of `slots`, where the setup pose puts them, on a canvas just around them."""
    boxes = world_boxes(rig)
    chosen = [(s, boxes[s]) for s in boxes if s in slots and f"{s}.png" in pictures]
    left = min(b[0] for _, b in chosen)
    right = max(b[0] + b[2] for _, b in chosen)
    top = max(b[1] for _, b in chosen)
    bottom = min(b[1] - b[3] for _, b in chosen)
    canvas = Drawing(right - left, top - bottom)
    for slot, (x, y, _, _) in chosen:
        canvas = canvas.at(pictures[f"{slot}.png"], x - left, top - y)
    return canvas


def preset_picture(rig_name, pictures):
    """The picture of a preset of that rig in those skins, as the presets page shows it."""
    rig, _, parts, _ = characters()[rig_name]
    every = [slot for slots in parts.values() for slot in slots]
    return compose(rig, pictures, every).fit(*THUMBNAILS[rig_name])


def document(table):
    result = {}
    for rig_name, (_, presets, parts, macros) in table.items():
        names = list(presets)
        options = {part: list(names) for part in parts}
        options["Hair" if "Hair" in parts else "Tail"].append("blank")
        for macro in macros:
            options[macro] = list(names)
        body = {
            "name": name_key(rig_name),
            "parts": parts,
            "macros": macros,
            "options": options,
            "groupings": GROUPINGS["animal" if is_animal(parts) else "human"],
            # The pieces of an outfit are offered one by one only while an outfit is worn.
            "showoverride": {"Body": list(names)},
            "presets": names,
        }
        result[rig_name] = body
    return result


def option_card(picture=None):
    """A skin as the builder offers it: on a card of its own, clear of the card's edge."""
    card = tile(OPTION_SIDE, OPTION_GROUND)
    return card.add(picture.fit(OPTION_SIDE * 0.74)) if picture else card


def option_previews(rig, pictures, parts, macros):
    """The picture of each part and macro in one preset's skins."""
    previews = {}
    for part, slots in parts.items():
        previews[f"{part}.png"] = option_card(compose(rig, pictures, slots[:2]))
    for macro, members in macros.items():
        slots = [slot for part in members for slot in parts[part]]
        previews[f"{macro}.png"] = option_card(compose(rig, pictures, slots))
    return previews


def tile(side, colour, ring=None):
    face = rect(side * 0.92, side * 0.92, colour, radius=side * 0.24, stroke=ring, stroke_width=side * 0.05)
    return blank(side).add(face)


def icons(groupings):
    """Each grouping in three states and each subcategory in two."""
    pictures = {}
    subcategories = set()
    for grouping, members in groupings.items():
        mark = icon(ICONS[grouping], GROUPING_SIDE * 0.5, WHITE)
        pictures[f"top-{grouping}.png"] = tile(GROUPING_SIDE, SLATE).add(mark)
        pictures[f"top-{grouping}-active.png"] = tile(GROUPING_SIDE, DEEP_SKY, SUN).add(mark)
        pictures[f"top-{grouping}-selected.png"] = tile(GROUPING_SIDE, darker(DEEP_SKY, 0.2), WHITE).add(mark)
        subcategories.update(members[1:] if len(members) > 1 else [])
    for sub in subcategories:
        mark = icon(ICONS.get(sub, "circle"), SUBCATEGORY_SIDE * 0.55, WHITE)
        pictures[f"{sub}.png"] = tile(SUBCATEGORY_SIDE, DUSK).add(mark)
        pictures[f"{sub}-active.png"] = tile(SUBCATEGORY_SIDE, SKY, WHITE).add(mark)
    return pictures


def page_pictures():
    width, height = 1024, 768
    ground = rect(width, height, gradient(darker(DEEP_SKY, 0.25), SKY))
    floor = rect(width, height * 0.3, gradient(lighter(DEEP_VIOLET, 0.35), DEEP_VIOLET))
    dots = "".join(f'<circle cx="{x:g}" cy="{y:g}" r="{r:g}" fill="{WHITE}" fill-opacity="0.35"/>'
                   for x, y, r in ((120, 90, 40), (300, 160, 22), (820, 110, 54), (930, 260, 18), (640, 60, 26)))
    background = ground.at(floor, 0, height * 0.7).raw(dots)
    # A low podium whose top lies at nine tenths of its height, where the builder stands the character.
    side, top = darker(DEEP_VIOLET, 0.15), lighter(DEEP_VIOLET, 0.35)
    platform = Drawing(300, 100, f'<ellipse cx="150" cy="92" rx="146" ry="8" fill="{NIGHT}" fill-opacity="0.25"/>'
                                 f'<rect x="4" y="10" width="292" height="72" fill="{side}"/>'
                                 f'<ellipse cx="150" cy="82" rx="146" ry="9" fill="{side}"/>'
                                 f'<ellipse cx="150" cy="10" rx="146" ry="9" fill="{top}"/>'
                                 f'<ellipse cx="150" cy="10" rx="118" ry="6" fill="{lighter(DEEP_VIOLET, 0.6)}"/>')
    chooser = rect(25, 25, alpha(WHITE, 0.92), radius=10, stroke=STEEL, stroke_width=1.5)
    return {"charbuilder-bg.jpg": background, "charbuilder-platform.png": platform,
            "parts-chooser-bg.png": chooser}


def blank_option():
    cross = Drawing(OPTION_SIDE, OPTION_SIDE,
                    f'<circle cx="100" cy="100" r="52" fill="none" stroke="{WHITE}" stroke-width="13"/>'
                    f'<line x1="64" y1="136" x2="136" y2="64" stroke="{WHITE}" stroke-width="13" '
                    f'stroke-linecap="round"/>')
    return option_card().add(cross)


def build(assets, service):
    table = characters()
    assets.files("skel", {"characters.json": document(table)})
    assets.files("skel/rigs", {f"{name}.json": rig.json() for name, (rig, *_) in table.items()})
    assets.files("common", {"blank.png": blank(4)})
    assets.pictures("projects", {"cloud-down-icon.png": blank(24).add(circle(24, DEEP_SKY)).add(
        icon("cloud-arrow-down", 16, WHITE))})

    download = service.archive("skel/skelassets.zip")
    download.put("skel/skel.json", {"usn": SKELETON_ASSETS_VERSION})
    download.files("skel/previews", {"blank.png": blank_option()})
    download.files("skel/previews/default/parts", page_pictures())
    for name, (rig, presets, parts, macros) in table.items():
        download.files(f"skel/previews/{name}/parts", icons(GROUPINGS["animal" if is_animal(parts) else "human"]))
        for index, (preset, pictures) in enumerate(presets.items()):
            # The first preset of a rig comes with the app, so that its characters stand dressed on every stage.
            (assets if index == 0 else download).files(f"skel/skins/{name}/{preset}", pictures)
            every = [slot for slots in parts.values() for slot in slots]
            previews = {"index.png": compose(rig, pictures, every).fit(*THUMBNAILS[name]),
                        **option_previews(rig, pictures, parts, macros)}
            download.files(f"skel/previews/{name}/{preset}", previews)
