"""The languages that the app speaks besides English, and the step that completes their tables from English.

The app falls back by file, not by key: when "strings-de.json" exists it is the whole German table. So every
translated table is completed here with the English texts that it lacks, and a raw key never shows. A translation
of "NAME.json" is "NAME-CODE.json" beside it; the English table decides which keys exist.
"""

from .folder import Texts

LANGUAGES = ("zh-CN", "zh-HK", "nl", "fr", "de", "it", "ja", "ko", "pt-BR", "es-ES", "es-MX", "sv", "th")

# Languages that translators call finished: from then on a text missing from their sources fails the tests.
# For the others the tests only list what is still in English.
FINISHED = ()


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


def complete(folder):
    """Gives every translated table the keys of its English table, in English where it has no text of its own."""
    for _, _, english, translated in list(translations(folder)):
        translated.complete_from(english)
