"""The empty projects that a new one is copied from, and their copies named in each language that names them."""

import json
from pathlib import Path

from content.kit import illustration, languages
from content.kit.project import Project
from content.look.mascot import mascot
from content.look.scenery import landscape

WIDTH, HEIGHT = 512, 384
GROUND = HEIGHT * 0.9


def _template(project, scenery, figure):
    return project.files() | {"screenshot.png": landscape(scenery, WIDTH, HEIGHT).stand(figure, WIDTH / 2, GROUND)}


TEXTS = Path(__file__).parent / "texts"
# The names of the empty projects, in this area's tables: the app reads them from the projects themselves.
NAMES = {"TEXT_PROJECTS_BLANK_NAME": "My Project", "TEXT_PROJECTS_BLANK_MOD_NAME": "My Mod"}


def _names(table):
    own = json.loads(table.read_text(encoding="utf-8")) if table.is_file() else {}
    return [own.get(key, english) for key, english in NAMES.items()]


def build(assets, service):
    archive = assets.archive("templates.zip")
    english = _names(TEXTS / "strings.json")
    # "templates/CODE/" and "template/CODE/" hold a language's copies; the others use the English ones.
    for code in ("", *languages.LANGUAGES):
        names = _names(TEXTS / languages.translation_name("strings.json", code)) if code else english
        if code and names == english:
            continue
        project, mod = names
        blank = _template(Project(project), "meadow", mascot("wave", 240))
        add_on = _template(Project(mod, project_type="mcpe"), "desert", illustration("pick", 220))
        folder = f"{code}/" if code else ""
        archive.files(f"templates/{folder}00", blank)
        archive.files(f"templates/{folder}01", add_on)
        archive.files(f"template/{folder}blank", blank)
