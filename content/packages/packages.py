"""Small downloads for the service: three characters that everybody is granted, with their previews, and a first
skeleton asset archive, each with its version. The media library is made in `content/medialib`."""

from content.characters.rigs import animal_rig, animal_skins, human_rig, human_skins
from content.kit import circle
from content.look.palette import CORAL, DEEP_GREEN, DEEP_SKY, INDIGO, NIGHT, ORANGE, SUN, TEAL, WHITE

# Rig -> (character id, shown name, the skins).
GRANTED = {
    "Tiny": ("pirate", "Pirate", lambda: human_skins(human_rig(0.22, 1.0, 1.5),
                                                     ("#F6C9A8", NIGHT, CORAL, INDIGO, NIGHT), "short")),
    "Female": ("explorer", "Explorer", lambda: human_skins(human_rig(1.0), ("#C98F65", "#3B2416", SUN, DEEP_GREEN,
                                                                             "#6B4A2B"), "long")),
    "Quadruped": ("tiger", "Tiger", lambda: animal_skins(animal_rig(), (ORANGE, WHITE, NIGHT))),
}
VERSION = 1


def package_id(rig, character):
    return f"character.{rig}.{character}.v{VERSION}"


def build(assets, service):
    types = []
    previews = service.archive("packages/characterPreviews.v1.zip")
    previews.put("characterPreviews.v1/package.json", {"usn": 1})
    for rig, (character, name, skins) in GRANTED.items():
        identity = package_id(rig, character)
        package = service.archive(f"packages/{identity}.zip")
        package.put(f"{identity}/package.json", {"usn": VERSION})
        package.files(f"skel/skins/{rig}/{character}", skins())
        # The app marks the preview package as shipped, so each character brings its own picture as well.
        package.put(f"skel/previews/{rig}/{character}/index.png", circle(96, TEAL))
        previews.put(f"skel/previews/{rig}/{character}/index.png", circle(96, TEAL))
        types.append({"id": rig, "name": rig, "characters": [{"id": character, "name": name, "v": VERSION}]})
    service.files("packages", {"privileges.json": {"characterTypes": types}})

    skeleton = service.archive("skel/skelassets.zip")
    skeleton.put("skel/skel.json", {"usn": 1})
    skeleton.put("skel/previews/Tiny/pirate/index.png", circle(96, DEEP_SKY))
    skeleton.files("skel/skins/Tiny/pirate", GRANTED["Tiny"][2]())
