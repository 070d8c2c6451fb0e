"""Small downloads for the service: three characters that everybody is granted, with their previews. The media
library is made in `content/medialib`, the skeleton assets with the character builder (`content/characters`)."""

from content.characters.rigs import animal_rig, animal_skins, human_rig, human_skins
from content.characters.wardrobe import preset_picture
from content.look.palette import CORAL, DEEP_GREEN, INDIGO, NIGHT, ORANGE, SUN, WHITE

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
        picture = preset_picture(rig, skins())
        package.put(f"skel/previews/{rig}/{character}/index.png", picture)
        previews.put(f"skel/previews/{rig}/{character}/index.png", picture)
        types.append({"id": rig, "name": rig, "characters": [{"id": character, "name": name, "v": VERSION}]})
    service.files("packages", {"privileges.json": {"characterTypes": types}})
