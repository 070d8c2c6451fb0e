"""The paint editor's tool column, colour strip and tool pop-ups."""

from content.kit import blank, circle, icon, illustration, path, polygon, rect, stack
from content.look.frames import menu_icon
from content.look.palette import DEEP_SKY, INDIGO, MIST, SLATE, STEEL, WHITE, darker

CELL = 73
ICON = 44

# The tool column's cells: rounded at the top of the column, square in the middle, rounded at its foot.
_PLACES = {"top": (True, False), "": (False, False), "bottom": (False, True)}


def _cell(rounded_top, rounded_bottom, colour):
    body = rect(CELL, CELL, colour, radius=14, stroke=darker(colour, 0.15), stroke_width=1.5)
    square = rect(CELL, CELL - 14, colour)
    drawing = stack(body)
    if not rounded_top:
        drawing = drawing.at(rect(CELL, CELL - 14, colour), 0, 0)
    if not rounded_bottom:
        drawing = drawing.at(square, 0, 14)
    return drawing


def _notch():
    inner = polygon(14, 26, [(1, 13), (14, 3), (14, 23)], WHITE)
    return inner.at(path(14, 26, "M14 3L1 13L14 23", stroke=STEEL, stroke_width=1))


def _tool(name, weight="fill"):
    return blank(CELL).add(icon(name, ICON, INDIGO, weight))


TOOLS = {
    "paint-toolPen.png": ("pencil-simple", "fill"),
    "paint-toolBrush.png": ("paint-brush", "fill"),
    "paint-toolEraser.png": ("eraser", "fill"),
    "paint-toolFill.png": ("paint-bucket", "fill"),
    "paint-toolLine.png": ("line-segment", "bold"),
    "paint-toolRectangle.png": ("square", "bold"),
    "paint-toolFilledRectangle.png": ("square", "fill"),
    "paint-toolEllipse.png": ("circle", "bold"),
    "paint-toolFilledEllipse.png": ("circle", "fill"),
}


# The stamps, 64 points square, so that eleven fill a row of the stamp pop-up.
BRUSHES = {
    "b_8ball.png": "pool-8-ball", "b_invader1.png": "alien-monster", "b_wheel.png": "wheel", "b_alien.png": "alien",
    "b_ladybug.png": "lady-beetle", "b_apple.png": "red-apple", "b_octopus.png": "octopus", "b_balloon.png": "balloon",
    "b_pirate-flag.png": "pirate-flag", "b_bird.png": "bird", "b_pirateflag2.png": "chequered-flag",
    "b_butterfly.png": "butterfly", "b_planet.png": "ringed-planet", "b_butterfly2.png": "bug",
    "b_puffer.png": "blowfish", "b_candy.png": "candy", "b_raindrop.png": "droplet", "b_clover.png": "four-leaf-clover",
    "b_robot1.png": "robot", "b_cupcake.png": "cupcake", "b_robot2.png": "rocket", "b_disco.png": "mirror-ball",
    "b_rocket.png": "rocket", "b_fish2.png": "tropical-fish", "b_tennis.png": "tennis", "b_flower.png": "blossom",
    "b_trex.png": "t-rex", "b_flower2.png": "hibiscus", "b_turtle.png": "turtle", "b_football.png": "soccer-ball",
    "b_ufo.png": "flying-saucer", "b_heart.png": "red-heart", "b_unicorn.png": "unicorn",
}


def build(assets, service):
    pictures = {}
    for place, (top, bottom) in _PLACES.items():
        name = f"paint-toolbg{place}"
        pictures[f"{name}.png"] = _cell(top, bottom, WHITE)
        pictures[f"{name}-selected.png"] = _cell(top, bottom, MIST)
    for name, (symbol, weight) in TOOLS.items():
        pictures[name] = _tool(symbol, weight)
        if name != "paint-toolPen.png" and name.startswith("paint-tool") and symbol in ("line-segment", "square", "circle"):
            short = name.replace("paint-tool", "")
            pictures[f"paint-prop-tool{short}"] = blank(60).add(icon(symbol, 40, SLATE, weight))
            pictures[f"paint-propsel-tool{short}"] = blank(60).add(circle(58, DEEP_SKY)).add(icon(symbol, 40, WHITE, weight))
    pictures.update({
        # Tinted by the code, so white.
        "colorSwatch.png": circle(56, WHITE),
        "sizeSwatch.png": circle(48, WHITE),
        # Slate, so that the swatches' white rings, and the white swatch at the strip's end, stand out from it.
        "9-slice-bottom-panel.png": rect(25, 25, SLATE, radius=12),
        "paint-widgetbg.png": rect(26, 25, WHITE, radius=10),
        # The pop-up's body leaves the first 13 points of its left cap clear for the notch, which points at the
        # tool and covers the body's edge where they meet.
        "paint-menu-container.png": blank(36, 26).at(rect(23, 26, WHITE, radius=10, stroke=STEEL, stroke_width=1), 13),
        "paint-menu-arrow.png": _notch(),
        "paint-number.png": rect(60, 36, MIST, radius=8),
        # On the cream canvas: dark ink when they can be used, a lighter and thinner one, still readable, when not.
        "paint-undo.png": blank(64).add(icon("arrow-counter-clockwise", 44, INDIGO, "bold")),
        "paint-undo-disabled.png": blank(64).add(icon("arrow-counter-clockwise", 44, SLATE, "regular")),
        "paint-redo.png": blank(64).add(icon("arrow-clockwise", 44, INDIGO, "bold")),
        "paint-redo-disabled.png": blank(64).add(icon("arrow-clockwise", 44, SLATE, "regular")),
        # Entries of the menu, as wide as the others' icons so that the texts line up.
        "paint-icon-fliphorz.png": menu_icon("flip-horizontal", INDIGO),
        "paint-icon-flipvert.png": menu_icon("flip-vertical", INDIGO),
        "paint-icon-size.png": icon("arrows-out-simple", 32, INDIGO, "bold"),
        "paint-icon-transparency.png": icon("drop-half", 32, INDIGO),
    })
    assets.pictures("paint", pictures)
    assets.pictures("common/brushes", {name: illustration(emoji, 64) for name, emoji in BRUSHES.items()})
    assets.pictures("extensions", {
        "sliderTrack.png": rect(240, 14, MIST, radius=7),
        "sliderProgress.png": rect(240, 14, DEEP_SKY, radius=7),
        "sliderThumb.png": circle(34, WHITE, stroke=DEEP_SKY, stroke_width=3),
    })
