"""The theme "Hardware", which the chooser's Devices entry opens: one actor for each kind of device. Unlike the other
themes it has no button of its own in the theme list, and each of its actors comes with an actor file, which binds the
new actor to its device through its "hardware_" variables."""

import json
from pathlib import Path

from content.kit.languages import LANGUAGES
from content.kit.project import Actor, Var

from content.devices import looks
from content.medialib.library import Library, key

THEME = "Hardware"
SECTION = "devices"


def device(identity, label, kind, needs, costumes, *extra):
    """An actor of the theme: its id (the manifest's "dir"), its name, the device kind it is bound to, what the
    device needs of the tablet ("btle", "wifi"), its costumes by name, and further reserved variables."""
    return identity, label, needs, costumes, [Var(f"hardware_{kind}_id", ""), *extra]


DEVICES = [
    device("drone", "Drone", "drone", "btle", {
        "Drone": looks.quadcopter(looks.SKY), "Fly": looks.quadcopter(looks.SKY, spinning=True),
    }, Var("hardware_drone_speed", 50)),
    device("mambo", "Grabber", "drone", "btle", {
        "Grabber": looks.quadcopter(looks.CORAL, front=looks.grabber(False)),
        "Grab": looks.quadcopter(looks.CORAL, spinning=True, front=looks.grabber(True)),
    }, Var("hardware_drone_speed", 50), Var("hardware_model", "mambo")),
    device("swing", "Glider", "drone", "btle", {
        "Glider": looks.wing_drone(), "Fly": looks.wing_drone(spinning=True),
    }, Var("hardware_drone_speed", 50), Var("hardware_model", "swing")),
    device("jumping_sumo", "Robot", "jumping_sumo", "wifi", {
        "Robot": looks.jumping_robot(), "Jump": looks.jumping_robot(jumping=True),
    }),
    device("wedo2", "Hub", "wedo2", "btle", {
        "Hub": looks.hub(False), "Light on": looks.hub(True),
    }),
    device("micro_bit", "micro:bit", "micro_bit", "btle", {
        "micro:bit": looks.board(looks.SMILE), "Heart": looks.board(looks.HEART),
    }),
]


def translations():
    """The media names of each language, by code, for the names of the actors in that language's folder."""
    folder = Path(__file__).parent / "names"
    tables = {}
    for code in LANGUAGES:
        source = folder / f"strings-{code}.json"
        tables[code] = json.loads(source.read_text(encoding="utf-8")) if source.exists() else {}
    return tables


def actor_file(label, costumes, variables):
    """What the editor reads to add the actor: its costumes are the library's own files."""
    half = looks.SIZE / 2
    actor = Actor(label, {name: (file, half, half) for name, file in costumes}, variables=variables)
    return actor.json()


def build(assets, service):
    library = Library()
    download = service.archive("medialib/medialib.zip")
    shipped = assets.archive("medialib.zip")
    tables = translations()
    entries = []
    library.names[THEME] = "Devices"
    for identity, label, needs, costumes, variables in DEVICES:
        items, files = [], []
        for index, (name, drawing) in enumerate(costumes.items()):
            wanted = f"hardware-{identity}" + (f"-{index + 1}" if index else "")
            item = library.entry(THEME, SECTION, wanted, "png", drawing, name)
            items.append(item)
            files.append((name, f"medialib/{item['id']}.png"))
        entries.append({"dir": identity, "entries": items, "hw_reqs": needs})
        # The editor looks for the actor file in the folder of the language that the app speaks.
        download.put(f"medialib/{identity}.actor", actor_file(label, files, variables))
        for code, table in tables.items():
            shown = table.get(key(THEME, SECTION, label), label)
            translated = [(table.get(key(THEME, SECTION, name), name), file) for name, file in files]
            download.put(f"medialib/{code}/{identity}.actor", actor_file(shown, translated, variables))
    download.put(f"medialib/{THEME}/index.json", [{"dir": SECTION, "entries": entries}])
    for identity, (extension, thing) in library.files.items():
        download.put(f"medialib/{identity}.{extension}", thing)
    shipped.texts("medialib/strings.json", library.names)
