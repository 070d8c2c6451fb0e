"""Every language's tables against the English ones: the keys, the placeholders, and the sockets of the blocks."""

import json
import re
import unittest
from collections import Counter
from functools import cache
from pathlib import Path

from content.courses import course as courses
from content.courses.first_steps import FIRST_STEPS
from content.courses.further_steps import FURTHER_STEPS
from content.kit import areas, languages
from content.kit.folder import Texts
from content.kit.steps import _GROUP

ROOT = Path(__file__).resolve().parents[2]
SOURCES = ROOT / "content"

TAG = re.compile(r"</?[A-Za-z][^>]*>")
COURSES = {course.texts: course for course in (FIRST_STEPS, FURTHER_STEPS)}  # the two courses of every language
PLACEHOLDER = re.compile(r"%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?[sdiufxXc@%]|\{[^{}]*\}")


@cache
def content():
    return areas.load(SOURCES)


def placeholders(text):
    return Counter(PLACEHOLDER.findall(text))


def sockets(label):
    """The sockets of a label in their order. A text socket's starting text may be translated; nothing else may."""
    return [f"{{{group[1]}}}" if group[1] in ("string", "any") else group[0] for group in _GROUP.finditer(label)]


def document(text):
    """A text that is a JSON object, parsed, or None."""
    if not text.startswith("{"):
        return None
    try:
        parsed = json.loads(text)
    except ValueError:
        return None
    return parsed if isinstance(parsed, dict) else None


def shape(value):
    """A document with its texts left out: what a translation of it must keep."""
    if isinstance(value, dict):
        return {key: shape(each) for key, each in value.items()}
    if isinstance(value, list):
        return [shape(each) for each in value]
    return "" if isinstance(value, str) else value


def texts_of(value):
    """A block's wording is its label, or its label and its search label."""
    return value if isinstance(value, list) else [value]


class CompletionTest(unittest.TestCase):
    def test_a_translated_table_is_completed_from_english_by_file(self):
        folder = areas.Content().assets
        folder.texts("strings.json", {"TEXT_A": "Apple", "TEXT_B": "Bread", "TEXT_NEW": "New today"})
        folder.texts("strings-de.json", {"TEXT_A": "Apfel", "TEXT_B": "Brot", "TEXT_GONE": "Weg"})
        archive = folder.archive("library.zip")
        archive.texts("library/strings.json", {"Cat": "Cat", "Dog": "Dog"})
        archive.texts("library/strings-ja.json", {"Cat": "ねこ"})
        folder.texts("choices-de.json", {"keys:space": "Leertaste"})
        languages.complete(folder)
        choices = json.loads(folder.recipes["choices-de.json"].read())
        self.assertEqual(("Leertaste", "up arrow"), (choices.pop("keys:space"), choices["keys:up arrow"]))
        self.assertIn("choices-ja.json", folder.recipes, "Japanese has a table, so it has every choice")

        read = {name: json.loads(recipe.read()) for name, recipe in folder.recipes.items() if isinstance(recipe, Texts)}
        self.assertEqual({"TEXT_A": "Apfel", "TEXT_B": "Brot", "TEXT_NEW": "New today"}, read["strings-de.json"])
        self.assertEqual({"Cat": "ねこ", "Dog": "Dog"}, json.loads(archive.recipes["library/strings-ja.json"].read()))
        self.assertEqual({"TEXT_A": "Apfel", "TEXT_B": "Brot", "TEXT_GONE": "Weg"}, folder.recipes["strings-de.json"].own)

    def test_names_of_translations(self):
        for name, code, translated in (("strings.json", "de", "strings-de.json"),
                                       ("medialib/strings.json", "pt-BR", "medialib/strings-pt-BR.json"),
                                       ("blockstrings.json", "zh-HK", "blockstrings-zh-HK.json")):
            with self.subTest(translated):
                self.assertEqual(translated, languages.translation_name(name, code))
                self.assertEqual((name, code), languages.english_name(translated))
        self.assertEqual((None, None), languages.english_name("strings.json"))
        self.assertEqual((None, None), languages.english_name("strings-xx.json"))


class LanguagesTest(unittest.TestCase):
    """Faults fail for every language. Texts still in English fail only for a finished language; for the others
    they are listed, since new English texts arrive before their translations."""

    def test_every_translation_holds_to_english(self):
        gaps = Counter()
        for english_name, code, english, translated in languages.translations(content().assets):
            own = translated.own
            for key in sorted(own.keys() - english.own.keys()):
                with self.subTest(code=code, table=english_name, key=key):
                    self.fail(f"{key} is not an English text")
            missing = sorted(english.own.keys() - own.keys())
            gaps[code] += len(missing)
            if code in languages.FINISHED:
                with self.subTest(code=code, table=english_name):
                    self.assertEqual([], missing, "still in English")
            for key in sorted(own.keys() & english.own.keys()):
                with self.subTest(code=code, table=english_name, key=key):
                    self._same_shape(english_name, english.own[key], own[key])
        for code, count in sorted(gaps.items()):
            print(f"{code}: {count} texts still in English")

    def _same_shape(self, table, english, translated):
        if table == "blockstrings.json":
            english, translated = texts_of(english), texts_of(translated)
            self.assertEqual(len(english), len(translated), "a label and a search label, or a label alone")
            self.assertEqual(sockets(english[0]), sockets(translated[0]), "the sockets in their order")
            return
        self.assertIsInstance(translated, str)
        if document(english) is not None:  # a project's actor, whose texts are translated inside it
            self.assertEqual(shape(document(english)), shape(document(translated)), "the same document")
            return
        self.assertEqual(placeholders(english), placeholders(translated), f"placeholders of {translated!r}")

    def test_choices_are_complete(self):
        """A dropdown shows only the choices of its language: the build gives the missing ones as they are stored."""
        keys = set(languages.choice_keys())
        self.assertIn("keys:space", keys)
        self.assertIn("keyboardkeys:\\", keys)
        translated = {code for _, code, _, _ in languages.translations(content().assets)}
        for code in languages.LANGUAGES:
            recipe = content().assets.recipes.get(f"choices-{code}.json")
            with self.subTest(code=code):
                self.assertEqual(code in translated, recipe is not None)
                if recipe is None:
                    continue
                self.assertEqual([], sorted(recipe.own.keys() - keys), "not a choice of the app")
                shipped = json.loads(recipe.read())
                self.assertEqual(keys, shipped.keys())
                self.assertEqual("A+B", shipped["boardbuttons:A+B"])
                if code in languages.FINISHED:
                    self.assertEqual([], sorted(keys - recipe.own.keys()), "choices without a translation")

    def test_a_finished_language_has_every_table(self):
        english = [name for name, recipe in content().assets.recipes.items()
                   if isinstance(recipe, Texts) and name.endswith(".json") and languages.english_name(name)[0] is None
                   and not name.startswith("choices")]
        for code in languages.FINISHED:
            for name in english:
                with self.subTest(code=code, table=name):
                    self.assertIn(languages.translation_name(name, code), content().assets.recipes)


class CourseTextsTest(unittest.TestCase):
    """The tables of the courses' texts, "translations/COURSE-CODE.json" keyed by the English text, hold to the
    course as the tables of the app hold to English."""

    def test_every_course_table_holds_to_its_course(self):
        gaps = Counter()
        tables = sorted(courses.TRANSLATIONS.glob("*.json"))
        for path in tables:
            name, code = languages.english_name(path.name)
            with self.subTest(table=path.name):
                self.assertIn(name and name.removesuffix(".json"), COURSES, "not a course of every language")
            if name is None or name.removesuffix(".json") not in COURSES:
                continue
            english = courses.course_texts(COURSES[name.removesuffix(".json")])
            own = courses.course_table(COURSES[name.removesuffix(".json")], code)
            for key in sorted(own.keys() - set(english)):
                with self.subTest(table=path.name, key=key):
                    self.fail(f"{key!r} is no text of the course")
            for key in sorted(own.keys() & set(english)):
                with self.subTest(table=path.name, key=key):
                    self.assertEqual(placeholders(key), placeholders(own[key]), f"placeholders of {own[key]!r}")
                    self.assertEqual(Counter(TAG.findall(key)), Counter(TAG.findall(own[key])), "the markup")
                    self.assertTrue(own[key].strip(), "an empty text")
            missing = sorted(set(english) - own.keys())
            gaps[code] += len(missing)
            if code in languages.FINISHED:
                with self.subTest(table=path.name):
                    self.assertEqual([], missing, "still in English")
        for code in languages.FINISHED:
            for name in COURSES:
                with self.subTest(code=code, course=name):
                    self.assertIn(courses.TRANSLATIONS / f"{name}-{code}.json", tables)
        for code, count in sorted(gaps.items()):
            print(f"{code}: {count} course texts still in English")


if __name__ == "__main__":
    unittest.main()
