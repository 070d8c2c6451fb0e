"""The languages that the app speaks besides English, and the step that completes their tables from English.

The app falls back by file, not by key: when "strings-de.json" exists it is the whole German table. So every
translated table is completed here with the English texts that it lacks, and a raw key never shows. A translation
of "NAME.json" is "NAME-CODE.json" beside it; the English table decides which keys exist.
"""

import json
import re
from functools import cache
from pathlib import Path

from .folder import Texts

CHOICES = Path(__file__).parent / "choice-table"  # the app's own lists of choices

LANGUAGES = ("zh-CN", "zh-HK", "nl", "fr", "de", "it", "ja", "ko", "pt-BR", "es-ES", "es-MX", "sv", "th")

# Languages that translators call finished: from then on a text missing from their sources fails the tests.
# For the others the tests only list what is still in English.
FINISHED = ("zh-CN", "zh-HK", "nl", "fr", "de", "it", "ja", "ko", "pt-BR", "es-ES", "es-MX", "sv", "th")


def translation_name(name, code):
    """"strings.json" and "de" give "strings-de.json"; the folder of an archive member is kept."""
    stem, dot, extension = name.rpartition(".")
    return f"{stem}-{code}.{extension}" if dot else f"{name}-{code}"


def english_name(name):
    """The English table's name and the language code of a translated table's name, or (None, None)."""
    stem, dot, extension = name.rpartition(".")
    for code in LANGUAGES:
        if dot and stem.endswith(f"-{code}"):
            return f"{stem[: -len(code) - 1]}.{extension}", code
    return None, None


def translations(folder):
    """(English name, code, English table, translated table) for each translated table of a folder and its archives."""
    for name, recipe in folder.recipes.items():
        if isinstance(recipe, Texts):
            english, code = english_name(name)
            held = folder.recipes.get(english) if english else None
            if isinstance(held, Texts):
                yield english, code, held, recipe
        elif hasattr(recipe, "recipes"):
            yield from translations(recipe)


@cache
def choice_keys():
    """"list:entry" of every entry of every choice list of the app."""
    keys = []
    literal = r'"(?:[^"\\]|\\.)*"'
    for name, entries in re.findall(rf'\{{"([^"]+)", \{{((?:\s*{literal},?)*)\}}\}}', CHOICES.read_text(encoding="utf-8")):
        keys += [f"{name}:{json.loads(entry)}" for entry in re.findall(literal, entries)]
    return keys


def complete(folder):
    """Gives every translated table the keys of its English table, in English where it has no text of its own.

    A dropdown shows only the choices that its language has, so a language that is translated at all gets every
    choice, as it is stored where it has no translation."""
    found = list(translations(folder))
    for _, _, english, translated in found:
        translated.complete_from(english)
    stored = Texts(folder._ledger)
    stored.merge({key: key.partition(":")[2] for key in choice_keys()})
    for code in sorted({code for _, code, _, _ in found} | _choice_codes(folder)):
        folder.texts(f"choices-{code}.json", {})
        folder.recipes[f"choices-{code}.json"].complete_from(stored)


def _choice_codes(folder):
    return {code for code in LANGUAGES if f"choices-{code}.json" in folder.recipes}
