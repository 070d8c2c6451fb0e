"""The media library's backgrounds, 1024 x 768 like the stage, each drawn here from shapes, with a few
illustrations standing in some of them."""

import math
import random

from content.kit import blank, circle, gradient, illustration, path, polygon, rect, stack
from content.look.palette import (CORAL, DEEP_GREEN, DEEP_SKY, DEEP_TEAL, DEEP_VIOLET, DUSK, GREEN, INDIGO, NIGHT,
                                  ORANGE, PINK, SKY, SUN, TEAL, VIOLET, WHITE, alpha, darker, lighter, mix)
from content.look.scenery import cloud, hill, landscape, sparkle, stars

W, H = 1024, 768


def bubbles(seed, count=26, colour=WHITE):
    chance = random.Random(seed)
    layer = blank(W, H)
    for _ in range(count):
        size = chance.uniform(10, 34)
        layer = layer.add(circle(size, alpha(colour, 0.0), alpha(colour, 0.45), 2.5), chance.uniform(0, W),
                          chance.uniform(0, H * 0.8))
    return layer


def rays(colour, count=5):
    layer = blank(W, H)
    for i in range(count):
        x = 120 + i * 200
        layer = layer.at(polygon(W, H, [(x, 0), (x + 90, 0), (x + 260, H), (x + 120, H)], alpha(colour, 0.08)))
    return layer


def reef():
    scene = rect(W, H, gradient("#3FC4F2", "#1275D1", "#0B3F8C")).at(rays(WHITE))
    scene = scene.at(hill(W, H, H * 0.82, 18, "#F2D69A", 1)).at(hill(W, H, H * 0.88, 12, "#E8C07A", 4))
    for x, name, size in ((120, "coral", 170), (300, "spiral-shell", 70), (760, "coral", 220), (930, "oyster", 80)):
        scene = scene.stand(illustration(name, size), x, H * 0.9)
    return scene.at(bubbles(3)).clipped()


def beach():
    scene = rect(W, H, gradient("#7CCBFA", "#E0F5FF"))
    scene = scene.add(circle(130, SUN), 820, 150).add(cloud(200).faded(0.9), 230, 140)
    scene = scene.at(rect(W, H * 0.3, gradient("#2FA8F5", "#1275D1")), 0, H * 0.45)
    scene = scene.at(hill(W, H, H * 0.7, 22, "#F7D9A0", 2))
    return scene.stand(illustration("palm-tree", 300), 160, H * 0.86).stand(illustration("sailboat", 120), 640,
                                                                             H * 0.55).clipped()


def deep():
    scene = rect(W, H, gradient("#123D86", "#0A1C48", NIGHT)).at(rays(SKY, 4))
    scene = scene.add(illustration("jellyfish", 140).faded(0.7), 760, 250).add(illustration("jellyfish", 90).faded(0.5),
                                                                                230, 420)
    return scene.at(hill(W, H, H * 0.88, 14, "#203A6B", 2)).at(bubbles(8, 18, lighter(SKY))).clipped()


def starfield():
    scene = rect(W, H, gradient(NIGHT, DUSK)).at(stars(W, H, 80, seed=5))
    return scene.add(circle(220, gradient("#FFB37A", CORAL, direction="out")), 780, 210).add(
        circle(70, gradient(lighter(SKY), DEEP_SKY, direction="out")), 220, 520).clipped()


def moon_surface():
    scene = landscape("moon", W, H)
    for x, y, size in ((230, 650, 90), (600, 700, 60), (860, 630, 120)):
        scene = scene.add(circle(size, alpha(DUSK, 0.35)).scaled(1, 0.35), x, y)
    return scene.add(illustration("globe-showing-americas", 110), 820, 150).clipped()


def nebula():
    scene = rect(W, H, gradient(NIGHT, DEEP_VIOLET, direction="diagonal"))
    for x, y, size, colour in ((300, 300, 600, PINK), (760, 480, 520, TEAL), (520, 160, 380, VIOLET)):
        scene = scene.add(circle(size, gradient(alpha(colour, 0.45), alpha(colour, 0), direction="out")), x, y)
    return scene.at(stars(W, H, 70, seed=11)).clipped()


def barn(width=260):
    body = rect(width, width * 0.7, "#C8382C", 4).at(rect(width * 0.34, width * 0.44, "#8E241C", 4), width * 0.33,
                                                     width * 0.26)
    roof = polygon(width, width * 0.35, [(0, width * 0.35), (width / 2, 0), (width, width * 0.35)], "#7A2018", 4)
    return blank(width, width * 1.05).at(roof).at(body, 0, width * 0.35)


def fence(width):
    layer = blank(width, 70).at(rect(width, 10, "#B07A45", 3), 0, 18).at(rect(width, 10, "#B07A45", 3), 0, 44)
    for x in range(10, int(width), 60):
        layer = layer.at(rect(14, 70, "#C58B52", 4), x, 0)
    return layer


def meadow_barn():
    return landscape("meadow", W, H).stand(barn(), 720, H * 0.8).at(fence(W), 0, H * 0.8).clipped()


def field():
    scene = landscape("meadow", W, H)
    for i in range(7):
        scene = scene.stand(illustration("sunflower", 110 + 8 * (i % 3)), 90 + i * 140, H * 0.93)
    return scene.clipped()


def evening_farm():
    return landscape("sunset", W, H).stand(barn(200).faded(0.9), 250, H * 0.78).add(circle(140, SUN), 760,
                                                                                       H * 0.5).clipped()


def leaves(seed, count, colours):
    chance = random.Random(seed)
    layer = blank(W, H)
    for _ in range(count):
        size = chance.uniform(120, 260)
        leaf = path(100, 60, "M0 30Q50 -10 100 30Q50 70 0 30Z", chance.choice(colours)).scaled(size / 100)
        layer = layer.add(leaf.rotated(chance.uniform(-60, 60)), chance.uniform(0, W), chance.uniform(0, H))
    return layer


def jungle():
    scene = rect(W, H, gradient("#7FD6A0", "#2C9C5C", DEEP_GREEN)).at(leaves(2, 24, ["#1E7A44", "#2F9A57", "#166338"]))
    scene = scene.at(hill(W, H, H * 0.86, 14, "#5A3A1E", 3))
    return scene.stand(illustration("palm-tree", 320), 860, H * 0.9).stand(illustration("palm-tree", 260), 150,
                                                                            H * 0.9).clipped()


def river():
    scene = landscape("meadow", W, H)
    water = path(W, H, f"M0 {H * 0.78}C{W * 0.3} {H * 0.7} {W * 0.6} {H * 0.9} {W} {H * 0.8}V{H}H0Z",
                 gradient("#4FC3F7", DEEP_SKY))
    scene = scene.at(water).at(leaves(5, 8, ["#1E7A44", "#2F9A57"]).cropped(0, 0, W, H * 0.35))
    return scene.stand(illustration("deciduous-tree", 260), 180, H * 0.76).clipped()


def canopy():
    scene = rect(W, H, gradient("#B8F0C0", "#58B878"))
    for x in (90, 340, 610, 900):
        scene = scene.at(rect(60, H, "#6B4423", 10), x - 30, 0)
    return scene.at(leaves(9, 34, ["#2F9A57", "#1E7A44", "#3CC46B", "#166338"])).clipped()


def castle_hill():
    scene = landscape("sunset", W, H).at(stars(W, H * 0.4, 120, seed=2).faded(0.6))
    return scene.stand(illustration("castle", 360), W / 2, H * 0.76).clipped()


def night_forest():
    scene = landscape("night", W, H).add(circle(120, "#FFF3C4"), 800, 140)
    for i in range(9):
        tree = polygon(160, 300, [(80, 0), (160, 300), (0, 300)], mix(INDIGO, DEEP_TEAL, 0.3 + 0.05 * (i % 3)), 6)
        scene = scene.stand(tree, 40 + i * 120, H * (0.88 + 0.03 * (i % 2)))
    return scene.clipped()


def cloud_land():
    scene = rect(W, H, gradient("#FFD6F0", "#C9B8FF", "#9AD8FF"))
    for x, y, size in ((180, 520, 420), (620, 600, 520), (900, 450, 300), (400, 300, 260), (800, 200, 200)):
        scene = scene.add(cloud(size, WHITE).faded(0.95), x, y)
    return scene.add(illustration("rainbow", 380), 520, 260).add(sparkle(40), 140, 120).add(sparkle(30), 900, 90)


def skyline(colour, lights=None, seed=1):
    chance = random.Random(seed)
    layer = blank(W, H)
    x = 0
    while x < W:
        width, height = chance.randint(90, 160), chance.randint(220, 460)
        block = rect(width - 8, height, colour, 6)
        if lights:
            for wy in range(30, height - 30, 46):
                for wx in range(16, width - 30, 34):
                    if chance.random() < 0.6:
                        block = block.at(rect(16, 22, lights, 3), wx, wy)
        layer = layer.at(block, x, H * 0.8 - height)
        x += width
    return layer


def street():
    scene = rect(W, H, gradient("#7CCBFA", "#E0F5FF")).add(cloud(220).faded(0.9), 760, 120)
    scene = scene.at(skyline("#8FA3C8", WHITE, 3)).at(rect(W, H * 0.2, "#4A4F63"), 0, H * 0.8)
    for x in range(30, W, 160):
        scene = scene.at(rect(80, 10, WHITE, 4), x, H * 0.9)
    return scene.clipped()


def night_city():
    scene = rect(W, H, gradient(NIGHT, DUSK)).at(stars(W, H * 0.5, 100, seed=6))
    scene = scene.add(circle(100, "#FFF3C4"), 170, 130).at(skyline(INDIGO, SUN, 7))
    return scene.at(rect(W, H * 0.2, "#22263A"), 0, H * 0.8).clipped()


def park():
    scene = landscape("meadow", W, H).at(path(W, H, f"M{W * 0.4} {H}Q{W * 0.5} {H * 0.75} {W * 0.62} {H * 0.68}"
                                                  f"L{W * 0.7} {H * 0.68}Q{W * 0.6} {H * 0.8} {W * 0.62} {H}Z",
                                                  "#E8D3A2"))
    return scene.stand(illustration("deciduous-tree", 280), 180, H * 0.86).stand(
        illustration("deciduous-tree", 220), 880, H * 0.82).clipped()


def pitch():
    scene = rect(W, H, gradient("#5CC46B", "#3C9E4F"))
    for i in range(0, W, 128):
        scene = scene.at(rect(64, H, alpha(WHITE, 0.06)), i, 0)
    lines = alpha(WHITE, 0.85)
    scene = scene.at(rect(W - 80, H - 80, "none", 0, lines, 6), 40, 40).at(rect(6, H - 80, lines), W / 2 - 3, 40)
    return scene.add(circle(200, "none", lines, 6), W / 2, H / 2).at(rect(120, 300, "none", 0, lines, 6), 40, H / 2 - 150)\
        .at(rect(120, 300, "none", 0, lines, 6), W - 160, H / 2 - 150)


def court():
    scene = rect(W, H, gradient("#F0A25A", "#D87A33"))
    lines = WHITE
    scene = scene.at(rect(W - 80, H - 80, "none", 0, lines, 6), 40, 40).at(rect(6, H - 80, lines), W / 2 - 3, 40)
    scene = scene.add(circle(180, "none", lines, 6), W / 2, H / 2)
    for x in (40, W - 40):
        scene = scene.add(circle(420, "none", lines, 6), x, H / 2)
    return scene.clipped()


def kitchen():
    scene = rect(W, H, gradient("#FFF4E0", "#FFE1B8"))
    for x in range(0, W, 64):
        for y in range(0, int(H * 0.6), 64):
            if (x // 64 + y // 64) % 2 == 0:
                scene = scene.at(rect(64, 64, alpha(ORANGE, 0.08)), x, y)
    scene = scene.at(rect(W, H * 0.4, "#B97A4C"), 0, H * 0.6).at(rect(W, 24, "#8E5A34"), 0, H * 0.6)
    scene = scene.at(rect(300, 200, "#9AD8FF", 12, WHITE, 10), 620, 90)
    return scene.stand(illustration("cooking", 150), 240, H * 0.62).stand(illustration("teapot", 130), 420,
                                                                           H * 0.62).clipped()


def picnic():
    scene = landscape("meadow", W, H)
    cloth = rect(520, 240, CORAL, 10)
    for x in range(0, 520, 80):
        cloth = cloth.at(rect(40, 240, alpha(WHITE, 0.5)), x, 0)
    for y in range(0, 240, 80):
        cloth = cloth.at(rect(520, 40, alpha(WHITE, 0.35)), 0, y)
    scene = scene.add(cloth.scaled(1, 0.5), W / 2, H * 0.86)
    return scene.stand(illustration("basket", 120), W / 2 - 120, H * 0.86).clipped()


def snowy_hills():
    scene = landscape("snow", W, H)
    flakes = blank(W, H)
    chance = random.Random(4)
    for _ in range(40):
        flakes = flakes.add(circle(chance.uniform(6, 14), alpha(WHITE, 0.9)), chance.uniform(0, W),
                            chance.uniform(0, H))
    return scene.stand(illustration("christmas-tree", 200), 820, H * 0.84).at(flakes).clipped()


def frozen_lake():
    scene = rect(W, H, gradient("#A9D8FF", "#E6F4FF"))
    scene = scene.at(polygon(W, H, [(0, H * 0.55), (260, H * 0.3), (480, H * 0.52), (700, H * 0.25), (W, H * 0.5),
                                    (W, H), (0, H)], "#DCEBFA"))
    scene = scene.add(circle(900, "#BFE3FF").scaled(1, 0.22), W / 2, H * 0.82)
    return scene.add(circle(700, alpha(WHITE, 0.5)).scaled(1, 0.1), W / 2, H * 0.8).clipped()


# Theme -> background id -> (shown name, drawing).
BACKGROUNDS = {
    "Ocean": {"reef": ("Reef", reef), "beach": ("Beach", beach), "deep": ("Deep sea", deep)},
    "Space": {"starfield": ("Stars", starfield), "moonsurface": ("Moon", moon_surface), "nebula": ("Nebula", nebula)},
    "Farm": {"barn": ("Barn", meadow_barn), "field": ("Field", field), "evening": ("Evening", evening_farm)},
    "Jungle": {"jungle": ("Jungle", jungle), "river": ("River", river), "canopy": ("Canopy", canopy)},
    "Fantasy": {"castle": ("Castle", castle_hill), "nightforest": ("Night forest", night_forest),
                "cloudland": ("Cloud land", cloud_land)},
    "City": {"street": ("Street", street), "nightcity": ("City night", night_city), "park": ("Park", park)},
    "Sports": {"pitch": ("Pitch", pitch), "court": ("Court", court)},
    "Food": {"kitchen": ("Kitchen", kitchen), "picnic": ("Picnic", picnic)},
    "Winter": {"snowyhills": ("Snowy hills", snowy_hills), "frozenlake": ("Frozen lake", frozen_lake)},
}
