"""The screens of the user's own add-ons: the cards' icons, the create picture, the resource templates that a new
add-on starts from (their lists and pixel pictures), and the grounds of the add-on and mod screens."""

import textwrap

from content.kit import blank, circle, gradient, icon, illustration, rect, stack
from content.look.frames import symbol
from content.look.mascot import mascot
from content.look.palette import (DEEP_GREEN, DEEP_SKY, DUSK, GREEN, INDIGO, SKY, SLATE, WHITE, alpha, lighter,
                                  mix)
from content.look.scenery import quiet_stars

CARD_ICON = 32  # the card's buttons, in points
BACK_ICON = 30  # beside the texts on the back of a card

# The templates of each kind: id, name, picture, and who may use it ("ok" for everybody). The service lists the mobs
# and skins again, and its ids must be these.
TEMPLATES = {
    "blocks": [
        ("block-stone", "Stone Block", "stone.png", "ok"),
        ("block-grass", "Grass Block", "grass.png", "ok"),
        ("block-crystal", "Crystal Block", "crystal.png", "ok"),
        ("block-bounce", "Bouncy Block", "bounce.png", "ok"),
    ],
    "items": [
        ("item-sword", "Sword", "sword.png", "ok"),
        ("item-apple", "Golden Apple", "apple.png", "ok"),
        ("item-wand", "Magic Wand", "wand.png", "ok"),
    ],
    "mobs": [
        ("mob-pig", "Pig", "pig.png", "ok"),
        ("mob-zombie", "Zombie", "zombie.png", "ok"),
        ("mob-chicken", "Chicken", "chicken.png", "ok"),
    ],
    "skins": [
        ("skin-explorer", "Explorer", "explorer.png", "ok"),
        ("skin-robot", "Robot", "robot.png", "ok"),
    ],
}


# The add-on kinds of the category chooser, and the two add-on tiles of the create screen: id, name, picture.
ADDON_CATEGORIES = [
    ("resource:block", "TEXT_QVMCADDON_BLOCKS_TITLE", "brick"),
    ("resource:item", "TEXT_QVMCADDON_ITEMS_TITLE", "dagger"),
    ("resource:mob", "TEXT_QVMCADDON_MOBS_TITLE", "pig-face"),
    ("resource:skin", "TEXT_QVMCADDON_SKINS_TITLE", "t-shirt"),
]
EXPLORE_ADDONS = [
    ("explore:tutorials", "TEXT_QVMCADDON_TUTORIALS_TITLE", "graduation-cap"),
    ("mcpeaddons", "TEXT_FINDER_CATEGORY_MCADDONS", "pick"),
]


def tile_name(category_id, suffix=""):
    return f"projects/stack-mc-{category_id.split(':')[-1]}{suffix}.png"


def addon_category_file():
    return {"subcats": [{"id": category_id, "name": name, "img": tile_name(category_id),
                         "info": f"{name}_INFO"} for category_id, name, _ in ADDON_CATEGORIES]}


def explore_addon_entries(suffix=""):
    return [{"id": category_id, "name": name, "img": tile_name(category_id, suffix), "info": f"{name}_INFO"}
            for category_id, name, _ in EXPLORE_ADDONS]


def _tile(picture, width=280, height=230):
    """Three cards fanned out, the front one showing the kind, in the green of the blocky world."""
    tile = rect(width, height, "none")
    for i, shade in enumerate((lighter(DEEP_GREEN, 0.45), lighter(DEEP_GREEN, 0.22))):
        tile = tile.add(rect(width * 0.74, height * 0.6, shade, 16).rotated(-6 + 6 * i), width / 2 - 10 + 10 * i,
                        height * 0.37)
    front = rect(width * 0.74, height * 0.6, DEEP_GREEN, 16, WHITE, 3)
    tile = tile.add(front, width / 2 + 6, height * 0.4)
    return tile.add(illustration(picture, height * 0.38), width / 2 + 6, height * 0.4)


def _pixels(rows, palette):
    """A picture of 16 x 16 pixels from rows of letters, each letter a colour of `palette` ("." is clear)."""
    picture = blank(16, 16)
    for y, row in enumerate(rows):
        for x, letter in enumerate(row):
            if letter != ".":
                picture = picture.at(rect(1, 1, palette[letter]), x, y)
    return picture


def _block(face, edge, spots):
    rows = []
    for y in range(16):
        row = ""
        for x in range(16):
            if x in (0, 15) or y in (0, 15):
                row += "e"
            elif (x * 7 + y * 3) % 11 == 0:
                row += "s"
            else:
                row += "f"
        rows.append(row)
    return _pixels(rows, {"f": face, "e": edge, "s": spots})


def _grass():
    rows = ["g" * 16] * 4 + ["gdgdgggdggdggdgg"] + ["d" * 16] * 11
    rows = [row if i < 5 else "".join("s" if (x * 5 + i) % 9 == 0 else "d" for x in range(16))
            for i, row in enumerate(rows)]
    return _pixels(rows, {"g": "#4CAF3C", "d": "#8A5A33", "s": "#6E4526"})


# Each picture is 16 rows of 16 letters, each letter a colour of PIXEL_COLOURS ("." is clear).
PIXEL_ART = {
    "sword.png": """
        ..............ww
        .............wsw
        ............wsw.
        ...........wsw..
        ..........wsw...
        .........wsw....
        ........wsw.....
        .......wsw......
        ..y...wsw.......
        ...y.wsw........
        ....ysw.........
        ....bby.........
        ...bb..y........
        ..bb............
        .bb.............
        bb..............
    """,
    "apple.png": """
        ........g.......
        .......g........
        ....yyyyyyy.....
        ...yyyyyyyyy....
        ..yyyywyyyyyy...
        ..yyywyyyyyyy...
        ..yyyyyyyyyyy...
        ..yyyyyyyyyyy...
        ..yyyyyyyyyyy...
        ..ooyyyyyyyyo...
        ...ooyyyyyyo....
        ....ooyyyoo.....
        .....ooooo......
        ................
        ................
        ................
    """,
    "wand.png": """
        ............p...
        ..........p.p.p.
        ...........ppp..
        ..........ppwpp.
        ...........ppp..
        ..........bp.p..
        .........bb.....
        ........bb......
        .......bb.......
        ......bb........
        .....bb.........
        ....bb..........
        ...bb...........
        ..bb............
        .bb.............
        ................
    """,
    "pig.png": """
        ................
        ..pp........pp..
        ..pppppppppppp..
        ..pppppppppppp..
        ..pkkppppppkkp..
        ..pkkppppppkkp..
        ..pppppppppppp..
        ..ppppnnnnpppp..
        ..pppnrnnrnppp..
        ..ppppnnnnpppp..
        ..pppppppppppp..
        ..pppppppppppp..
        ...pp......pp...
        ...pp......pp...
        ................
        ................
    """,
    "zombie.png": """
        ....zzzzzzzz....
        ...zzzzzzzzzz...
        ...zzzzzzzzzz...
        ...zkkzzzzkkz...
        ...zkkzzzzkkz...
        ...zzzzddzzzz...
        ...zzzzzzzzzz...
        ...zzddddddzz...
        ....zzzzzzzz....
        ....tttttttt....
        ...tttttttttt...
        ..zttttttttttz..
        ..zttttttttttz..
        ....bbbbbbbb....
        ....bb....bb....
        ....bb....bb....
    """,
    "chicken.png": """
        ................
        .....wwww.......
        ....wwwwww......
        ....wkwwww......
        ...yywwwwr......
        ....wwwwwr......
        .....wwww.......
        ....wwwwwwwww...
        ...wwwwwwwwwww..
        ...wwwwwwwwwww..
        ....wwwwwwwww...
        .....wwwwwww....
        ......y...y.....
        ......y...y.....
        .....yy..yy.....
        ................
    """,
    "explorer.png": """
        ....hhhhhhhh....
        ....hhhhhhhh....
        ....ssssssss....
        ....skkssk ks...
        ....ssssssss....
        ....sssmmsss....
        ....gggggggg....
        ..gggggggggggg..
        ..sgggggggggs...
        ..sgggggggggs...
        ....gggggggg....
        ....bbbbbbbb....
        ....bbb..bbb....
        ....bbb..bbb....
        ....ddd..ddd....
        ................
    """,
    "robot.png": """
        .......aa.......
        .......aa.......
        ....mmmmmmmm....
        ....mccmmccm....
        ....mccmmccm....
        ....mmmmmmmm....
        ....mrrrrrrm....
        ....mmmmmmmm....
        ..mmmmmmmmmmmm..
        ..m.mmmmmmmm.m..
        ..m.mmllllmm.m..
        ..m.mmmmmmmm.m..
        ....mmm..mmm....
        ....mmm..mmm....
        ...mmmm..mmmm...
        ................
    """,
}
PIXEL_COLOURS = {
    "w": "#F2F2F2", "s": "#B8C4D0", "y": "#FFC83D", "b": "#7A4A24", "g": "#3B8C2E", "o": "#D99A1E", "p": "#F0A0B8",
    "k": "#1F1F1F", "n": "#D77A95", "r": "#D8382C", "z": "#5FA05A", "d": "#3E6E3A", "t": "#2F6FB8", "h": "#7A4A24",
    "m": "#8E9AAE", "c": "#2CCFC0", "l": "#FFC83D", "a": "#D8382C",
}
PIXEL_COLOURS_BY_PICTURE = {
    "wand.png": {"p": "#C88BFF", "w": WHITE},
    "explorer.png": {"s": "#E8B894", "g": "#3CC46B", "m": "#B0605A", "d": "#3A2A1E", "k": "#1F1F1F",
                     " ": "#E8B894"},
}


def _art(name):
    colours = {**PIXEL_COLOURS, **PIXEL_COLOURS_BY_PICTURE.get(name, {})}
    return _pixels(_rows(PIXEL_ART[name]), colours)


def _rows(picture):
    """The rows of a picture of PIXEL_ART."""
    return textwrap.dedent(picture).strip("\n").split("\n")


def template_picture(kind, name):
    """The picture of one template, 16 x 16 pixels."""
    return _template_pictures()[kind][name]


def _template_pictures():
    pictures = {
        "blocks": {"stone.png": _block("#8F8F8F", "#6B6B6B", "#A8A8A8"), "grass.png": _grass(),
                   "crystal.png": _block("#7FE3F0", "#3AA6C8", WHITE), "bounce.png": _block("#7BD36B", "#4E9F43",
                                                                                           "#B5F0A8")},
    }
    for kind in ("items", "mobs", "skins"):
        pictures[kind] = {picture: _art(picture) for _, _, picture, _ in TEMPLATES[kind]}
    return pictures


def _mod_ground():
    # Stretched over the whole screen behind a mod's details: a night over blocky hills.
    ground = rect(512, 384, gradient(INDIGO, mix(DEEP_GREEN, INDIGO, 0.5)))
    ground = stack(ground, quiet_stars(512, 384, spacing=90, seed=7).faded(0.3))
    for index, height in enumerate((60, 90, 70, 110, 80, 60, 100, 75)):
        ground = ground.at(rect(64, height, mix(DEEP_GREEN, INDIGO, 0.2 + 0.05 * (index % 3))), index * 64,
                           384 - height)
    return ground


def _create_picture():
    """The create card's picture, 350 x 300 points, cut about its middle by the card."""
    picture = stack(rect(350, 300, lighter(DEEP_GREEN, 0.25)),
                    illustration("building-construction", 150).padded(350, 300))
    picture = picture.add(mascot("point", 170), 110, 170)
    return picture.add(circle(86, WHITE).add(symbol("plus", 56, DEEP_GREEN)), 262, 88)


def build(assets, service):
    assets.pictures("projects", {
        "mcaddon-install-icon.png": icon("download-simple", CARD_ICON, WHITE),  # tinted by the card
        "mcaddon-install-icon-blue.png": icon("download-simple", BACK_ICON, SKY),
        "qv-mc-stack-create.png": _create_picture(),
    })
    assets.pictures("controls", {
        "item-thumbnail-background.png": rect(190, 150, mix(DUSK, SLATE, 0.45), 14),
    })
    assets.pictures("common", {"mc-mod-details-bg.png": _mod_ground()})
    tiles = {tile_name(category_id)[len("projects/"):]: _tile(picture)
             for category_id, _, picture in ADDON_CATEGORIES + EXPLORE_ADDONS}
    tiles.update({tile_name(category_id, "-small")[len("projects/"):]: _tile(picture, 280 * 0.7304348, 168)
                  for category_id, _, picture in EXPLORE_ADDONS})
    assets.pictures("projects", tiles)
    for kind, pictures in _template_pictures().items():
        assets.files(f"mcaddons/{kind}", pictures)
    for kind, templates in TEMPLATES.items():
        listed = [{"name": name, "id": template_id, "image": picture, **({} if auth == "ok" else {"auth": auth})}
                  for template_id, name, picture, auth in templates]
        assets.files(f"mcaddons/{kind}", {f"{kind}.json": listed})
