"""The add-ons, skins and worlds that the local service starts with: a catalogue, a screenshot of each, small
packages, and two 64 x 64 skins, one classic and one slim."""

from content.kit import blank, illustration, rect, stack
from content.look.palette import DEEP_GREEN, INDIGO, SKY
from content.mcaddons.screens import TEMPLATES, template_picture

# id, name, kind, resource, lists, picture, likes, views, difficulty of a tutorial
ADDONS = [
    ("zombie-dance", "Dancing Zombies", "addon", "resource:mob", ["featured", "recent"], "person-zombie", 12, 140, ""),
    ("rainbow-sword", "Rainbow Sword", "addon", "resource:item", ["featured", "recent"], "dagger", 7, 95, ""),
    ("jelly-block", "Jelly Block", "addon", "resource:block", ["recent"], "jack-o-lantern", 3, 40, ""),
    ("pig-rocket", "Rocket Pigs", "addon", "resource:mob", ["recent", "tutorials"], "pig-face", 5, 61, "medium"),
    ("first-block", "My First Block", "addon", "resource:block", ["tutorials"], "brick", 0, 10, "easy"),
    ("space-suit", "Space Suit", "skin", "resource:skin", ["featured", "recent"], "astronaut", 9, 120, ""),
    ("ninja-slim", "Slim Ninja", "skin", "resource:skin", ["recent"], "ninja", 4, 33, ""),
    ("zombie-disco", "Zombie Disco", "addon", "resource:mob", ["recent"], "mirror-ball", 2, 18, ""),
    ("dragon-egg", "Dragon Egg Hunt", "addon", "resource:item", ["tutorials"], "dragon", 0, 8, "hard"),
]
# The resource templates of the app's lists, which the add-on editor starts new add-ons from.
KINDS = {"blocks": "resource:block", "items": "resource:item", "mobs": "resource:mob", "skins": "resource:skin"}

# Remixes, by the add-on that each was made from.
REMIXES = {"zombie-disco": "zombie-dance"}

WORLDS = ["vexlor-island", "blocky-town"]


def _screenshot(picture, ground):
    return stack(rect(466, 330, ground), illustration(picture, 220))


def _skin(body, shirt, slim):
    """A skin in the game's 64 x 64 layout: head at the top, body, arms and legs below."""
    arm = 3 if slim else 4
    skin = blank(64, 64)
    skin = skin.at(rect(32, 16, (222, 184, 135)), 0, 0)  # head
    skin = skin.at(rect(8, 8, (60, 40, 30)), 8, 0)  # hair on top
    skin = skin.at(rect(24, 16, shirt), 16, 16)  # body
    skin = skin.at(rect(arm * 4, 16, body), 40, 16)  # right arm
    skin = skin.at(rect(16, 16, (40, 40, 90)), 0, 16)  # right leg
    skin = skin.at(rect(16, 16, (40, 40, 90)), 16, 48)  # left leg
    skin = skin.at(rect(arm * 4, 16, body), 32, 48)  # left arm
    return skin


def _package(service, addon_id, name):
    package = service.archive(f"mcaddons/{addon_id}/package.mcaddon")
    manifest = {"format_version": 2, "header": {"name": name, "uuid": f"vexlor-{addon_id}", "version": [1, 0, 0]},
                "modules": [{"type": "data", "version": [1, 0, 0]}]}
    package.put(f"{addon_id}/manifest.json", manifest)


def build(assets, service):
    catalog = []
    grounds = [SKY, DEEP_GREEN, INDIGO]
    for index, (addon_id, name, kind, resource, lists, picture, likes, views, difficulty) in enumerate(ADDONS):
        catalog.append({"id": addon_id, "name": name, "kind": kind, "resource": resource, "lists": lists,
                        "publisher": "Vexlor" if index % 2 == 0 else "Blockbuilder", "difficulty": difficulty,
                        "likes": likes, "views": views})
        if addon_id in REMIXES:
            catalog[-1]["original"] = REMIXES[addon_id]
        service.files(f"mcaddons/{addon_id}", {"screenshot.png": _screenshot(picture, grounds[index % 3])})
        if kind == "skin":
            slim = addon_id.endswith("slim")
            service.files(f"mcaddons/{addon_id}", {"skin.png": _skin((222, 184, 135), (30, 30, 30) if slim
                                                                     else (240, 240, 250), slim)})
        else:
            _package(service, addon_id, name)
    for folder, resource in KINDS.items():
        for index, (template_id, name, picture, auth) in enumerate(TEMPLATES[folder]):
            kind = "skin" if folder == "skins" else "addon"
            catalog.append({"id": template_id, "name": name, "kind": kind, "resource": resource, "lists": ["template"],
                            "publisher": "Vexlor", "auth": auth})
            shot = stack(rect(466, 330, grounds[index % 3]), template_picture(folder, picture).scaled(13))
            service.files(f"mcaddons/{template_id}", {"screenshot.png": shot})
            if kind == "skin":
                service.files(f"mcaddons/{template_id}", {"skin.png": _skin((222, 184, 135), (60, 120, 200),
                                                                           template_id.endswith("robot"))})
            else:
                _package(service, template_id, name)
    service.files("mcaddons", {"catalog.json": {"addons": catalog}})
    for world in WORLDS:
        service.archive(f"mcaddons/worlds/{world}.mcworld").put("level.dat.json", {"name": world, "seed": 1234})
