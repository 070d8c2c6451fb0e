"""The empty projects that a new one is copied from."""

from content.kit import illustration
from content.kit.project import Project
from content.look.mascot import mascot
from content.look.scenery import landscape

WIDTH, HEIGHT = 512, 384
GROUND = HEIGHT * 0.9


def _template(project, scenery, figure):
    return project.files() | {"screenshot.png": landscape(scenery, WIDTH, HEIGHT).stand(figure, WIDTH / 2, GROUND)}


def build(assets, service):
    blank = _template(Project("My Project"), "meadow", mascot("wave", 240))
    add_on = _template(Project("My Mod", project_type="mcpe"), "desert", illustration("pick", 220))
    archive = assets.archive("templates.zip")
    archive.files("templates/00", blank)
    archive.files("templates/01", add_on)
    archive.files("template/blank", blank)
