"""The home screen: its buttons, the clouds above them, and the scene that plays behind it."""

from content.kit import blank, circle, illustration, row, text
from content.kit.project import Actor, Project, do, when
from content.look.brand import logo
from content.look.frames import icon_button, symbol
from content.look.mascot import mascot
from content.look.palette import DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, SUN, WHITE
from content.look.scenery import cloud, landscape

WIDTH, HEIGHT = 1024, 768


def _hub_icon(name):
    return blank(44).add(symbol(name, 40, WHITE), 22, 22)


def _cloud_band():
    """Puffs of cloud along a band that the screen stretches to its width."""
    band = blank(1024, 84)
    for x, size, y in ((60, 150, 52), (250, 110, 60), (430, 170, 48), (640, 120, 58), (820, 160, 50), (985, 110, 60)):
        band = band.add(cloud(size).faded(0.9), x, y)
    return band


def _drifting_cloud(name, size, x, y, speed):
    """A cloud that crosses the sky again and again, from beyond one side to beyond the other."""
    # The puffs rise a little above the cloud's own box, so it gets room around it.
    picture = blank(size * 1.1, size * 0.75).add(cloud(size).faded(0.9), size * 0.55, size * 0.42)
    return Actor(name, {"cloud": picture}, x=x, y=y, scripts=[
        when.start(do.forever(
            do.glide((620 - x) / speed, 620, y),
            do.go_to(-620, y),
            do.glide(1240 / speed, x, y))),
    ])


def _background():
    # The course cards fill the sky from the middle to the right, so Vex, the balloon and the rocket keep to the left of
    # the first card, between the toolbar and the band of clouds, where a phone's wide screen still shows them whole.
    def on_cloud(pose):
        return blank(172, 188).add(mascot(pose, 150), 86, 75).add(cloud(158), 86, 161)

    vex = Actor("Vex", {"wave": on_cloud("wave"), "stand": on_cloud("stand")}, x=-395, y=35, scripts=[
        when.start(do.forever(do.wait(0.8), do.next_costume())),
        when.start(do.forever(do.glide(1.5, -395, 50), do.glide(1.5, -395, 35))),
    ])
    balloon = Actor("Balloon", {"balloon": illustration("balloon", 90)}, x=-240, y=5, scripts=[
        when.start(do.forever(do.glide(2.5, -240, 25), do.glide(2.5, -240, 5))),
    ])
    rocket = Actor("Rocket", {"rocket": illustration("rocket", 90)}, x=-240, y=150, rotation=-45, scripts=[
        when.start(do.forever(do.turn_cw(2), do.wait(0.05))),
    ])
    clouds = [_drifting_cloud("Cloud 1", 150, -250, 250, 40), _drifting_cloud("Cloud 2", 110, 150, 300, 25)]
    return Project("Home", [*clouds, balloon, rocket, vex],
                   backgrounds={"meadow": landscape("meadow", WIDTH, HEIGHT)})


def build(assets, service):
    assets.pictures("controls", {
        "btn-icon-projects.png": _hub_icon("folder-simple-star"),
        "btn-icon-workshop.png": _hub_icon("hammer"),
        "btn-icon-community.png": _hub_icon("users-three"),
        "btn-menu-homescreen.png": icon_button("list", 48),
        "btn-notification-blue.png": icon_button("bell", 48, DEEP_SKY),
        "btn-notification-green.png": icon_button("bell-ringing", 48, DEEP_GREEN),
    })
    assets.pictures("home", {
        "button-info.png": icon_button("info", 48),
        "clouds.png": _cloud_band(),
        "appswitcher-school-icon.png": icon_button("graduation-cap", 48, DEEP_VIOLET),
        "appswitcher-home-icon.png": icon_button("house", 48, DEEP_SKY),
    })
    # The school edition: its logo above the courses, with the class and the child's name below it.
    assets.pictures("home/schoolapp", {
        "logo.png": row(logo(32), text("School", 22, SUN), gap=8),
        "clouds.png": _cloud_band(),
        "icon-separator.png": circle(6, WHITE),
    })
    assets.files("common/schoolapp/home", {"home-bg.png": landscape("night", WIDTH, HEIGHT)})
    project = _background().files()
    archive = assets.archive("seed.zip")
    archive.files("activities/system", {name.replace("index.json", "puzzlescreen.json"): thing
                                        for name, thing in project.items() if not name.startswith("level/")})
