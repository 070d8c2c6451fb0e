"""Small downloads for the service: three characters that everybody is granted, with their previews, and a first
media library with its version. The media work replaces it with the full library later; the skeleton assets are
the character builder's (content/characters)."""

from content.characters.rigs import animal_rig, animal_skins, human_rig, human_skins
from content.kit import circle, illustration
from content.look.palette import CORAL, DEEP_GREEN, INDIGO, NIGHT, ORANGE, SUN, TEAL, WHITE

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

    library = service.archive("medialib/medialib.zip")
    library.put("medialib/medialib.json", {"usn": 1})
    library.put("medialib/Ocean/index.json", {"items": [{"id": "Oc:ba:Shell", "file": "shell.png"},
                                                         {"id": "Oc:ba:Fish", "file": "fish.png"}]})
    library.files("medialib", {"shell.png": illustration("spiral-shell", 128),
                               "fish.png": illustration("tropical-fish", 128)})

    # The library that comes with the app: a picture and the name texts of each theme. The themes' manifests and
    # files are downloaded (where downloads are off, the media work ships them here too).
    shipped = assets.archive("medialib.zip")
    for theme, picture in {"Ocean": "tropical-fish", "Space": "rocket", "Farm": "cow-face"}.items():
        shipped.put(f"medialib/{theme}/index.png", illustration(picture, 128))
    shipped.put("medialib/strings.json", {"Oc:ba:Shell": "Shell", "Oc:ba:Fish": "Fish"})
