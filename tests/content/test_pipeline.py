"""The pipeline, run on small made-up areas with a cache of its own."""

import importlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path
from unittest import mock

from PIL import Image

from content.kit import ContentError, builder, recipes, row, svg
from content.kit.recipes import Picture

RED, BLUE = (255, 0, 0, 255), (0, 0, 255, 255)
CHECKOUT = Path(__file__).resolve().parents[2]
# The rule that the build's content target has, on the sample areas.
NINJA_FILE = """rule content
  command = {python} -c "from pathlib import Path; from content.kit import builder; $
    builder.build(Path('sample').resolve(), Path('build/assets'), 'build/content.stamp')"
  depfile = build/content.stamp.d
  restat = 1
build build/content.stamp: content
"""


class PipelineTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.sources, self.out = self.root / "sample", self.root / "build/assets"
        self.enterContext(mock.patch.dict(os.environ, XDG_CACHE_HOME=str(self.root / "cache")))
        self.enterContext(mock.patch.object(sys, "path", [str(self.root), *sys.path]))
        self.enterContext(mock.patch.object(sys, "dont_write_bytecode", True))

    def write(self, name, text):
        file = self.sources / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text, encoding="utf-8")
        return file

    def table(self, area, *statements):
        lines = ["from content.kit import *", "def build(assets, service):", *(f"    {line}" for line in statements)]
        self.write(f"{area}/table.py", "\n".join(lines))

    def build(self, out=None):
        for name in [name for name in sys.modules if name.split(".")[0] == "sample"]:
            del sys.modules[name]
        importlib.invalidate_caches()
        return builder.build(self.sources, out or self.out)

    def picture(self, name):
        with Image.open(self.out / name) as picture:
            return picture.format, picture.convert("RGBA")

    def test_pictures_have_their_size_and_format(self):
        self.table("a", 'assets.pictures("ui", {"key.png": rect(10.5, 7, "red")})',
                   'assets.put("photo.jpg", blank(32, 16).at(rect(16, 16, "blue")))')
        self.build()
        self.assertEqual(self.picture("hd/ui/key.png")[1].size, (21, 14))
        self.assertEqual(self.picture("xxhd/ui/key.png")[1].getcolors(), [(32 * 21, RED)])
        kind, photo = self.picture("photo.jpg")
        self.assertEqual((kind, photo.size, photo.getpixel((28, 8))), ("JPEG", (32, 16), (255, 255, 255, 255)))

    def test_only_what_changed_is_written_and_what_is_gone_is_removed(self):
        self.table("a", 'assets.files("x", {"kept.png": rect(4, 4, "red"), "changed.png": rect(5, 5, "red")})')
        gone = self.write("a/service/deep/gone.txt", "soon")
        self.assertEqual(len(self.build()), 3)
        with mock.patch.object(builder.areas, "load", side_effect=AssertionError("tables ran without a change")):
            self.assertEqual(self.build(), [])

        self.table("a", 'assets.files("x", {"kept.png": rect(4, 4, "red"), "changed.png": rect(5, 5, "blue")})')
        gone.unlink()
        self.assertEqual(self.build(), ["assets/x/changed.png"])
        self.assertEqual(self.picture("x/changed.png")[1].getpixel((2, 2)), BLUE)
        self.assertEqual(list((self.root / "build/service-content").iterdir()), [])

        (self.out / "x/kept.png").unlink()
        self.assertEqual(self.build(), ["assets/x/kept.png"])

    def test_ninja_builds_again_after_every_change_and_only_then(self):
        (self.root / "build.ninja").write_text(NINJA_FILE.format(python=sys.executable))
        environment = os.environ | {"PYTHONPATH": os.pathsep.join([str(self.root), str(CHECKOUT)])}

        def ninja_built():
            done = subprocess.run(["ninja", "-C", str(self.root)], env=environment, capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            return "no work to do" not in done.stdout

        # Changed by the table while the build runs, once.
        late = self.root / "sample/a/late.txt"
        self.table("a", f"from pathlib import Path; late = Path({str(late)!r})",
                   'assets.put("x.png", rect(4, 4, "red"))',
                   'late.exists() or late.write_text("now")')
        self.assertTrue(ninja_built())
        self.assertEqual(self.picture("x.png")[1].getpixel((1, 1)), RED)
        self.assertTrue(ninja_built(), "a source that changed while the content was built")
        self.assertFalse(ninja_built())

        steps = [
            ("a changed table", lambda: self.table("a", 'assets.put("x.png", rect(4, 4, "blue"))')),
            ("a new file", lambda: self.write("a/assets/deep/new.txt", "new")),
            ("a file gone", lambda: (self.sources / "a/assets/deep/new.txt").unlink()),
            ("the built folder gone", lambda: shutil.rmtree(self.out)),
            ("the service's folder gone", lambda: shutil.rmtree(self.root / "build/service-content")),
        ]
        for step, change in steps:
            with self.subTest(step):
                change()
                self.assertTrue(ninja_built())
                self.assertFalse(ninja_built())
                self.assertEqual(self.picture("x.png")[1].getpixel((1, 1)), BLUE)
                self.assertEqual((self.out / "deep/new.txt").exists(), step == "a new file")

    def test_build_folders_share_renders_and_get_equal_archives(self):
        self.table("a", 'assets.archive("seed.zip").put("dot.png", circle(8, "red"))')
        self.build()
        other = self.root / "other/assets"
        with mock.patch.object(recipes, "run_tool", side_effect=AssertionError("rendered twice")):
            self.build(other)
        self.assertEqual((other / "seed.zip").read_bytes(), (self.out / "seed.zip").read_bytes())

    def test_areas_fill_one_archive_and_one_table_of_texts(self):
        self.table("a", 'assets.archive("seed.zip").put("one/index.json", {"name": "Größe"})')
        self.table("b", 'assets.archive("seed.zip").put("two.txt", "2")', 'assets.texts("strings.json", {"C": "c"})')
        self.write("a/texts/strings.json", '{"OK": "OK", "A": "ก"}')
        self.write("b/texts/strings.json", '{"OK": "OK"}')
        self.build()
        self.assertEqual(json.loads((self.out / "strings.json").read_bytes()), {"OK": "OK", "A": "ก", "C": "c"})
        with zipfile.ZipFile(self.out / "seed.zip") as archive:
            self.assertEqual(archive.namelist(), ["one/", "one/index.json", "two.txt"])
            self.assertEqual(json.loads(archive.read("one/index.json")), {"name": "Größe"})

        self.table("b", 'assets.archive("seed.zip").put("two.txt", "two")', 'assets.texts("strings.json", {"C": "c"})')
        self.assertEqual(self.build(), ["assets/seed.zip"])

    def test_mistakes_fail_every_build_and_say_where(self):
        cases = [
            ({"a/texts/strings.json": '{"OK": "OK"}', "b/texts/strings.json": '{"OK": "Okay"}'},
             '"OK" differs between sample/a/texts/strings.json and sample/b/texts/strings.json'),
            ({"a/assets/x.txt": "1", "b/assets/x.txt": "2"}, '"x.txt" differs between sample/a/assets and sample/b'),
            ({"a/texts/strings.json": '{"OK": "OK", "OK": "Okay"}'}, "strings.json repeats OK"),
            ({"a/texts/strings.json": '{"OK": "OK",}'}, "strings.json: .* line 1"),
            ({"a/assets/strings.json": "{}", "b/texts/strings.json": "{}"}, "made whole by sample/a/assets"),
            ({"a/t.py": 'def build(assets, service): assets.put("../x", "")'}, "not a plain relative path"),
        ]
        for files, message in cases:
            with self.subTest(message):
                shutil.rmtree(self.sources, ignore_errors=True)
                for name, text in files.items():
                    self.write(name, text)
                for _ in range(2):
                    self.assertRaisesRegex(ContentError, message, self.build)

    def test_a_failed_render_keeps_the_old_picture_until_it_is_put_right(self):
        self.table("a", 'assets.put("x.png", rect(4, 4, "red"))')
        self.build()
        self.table("a", 'assets.put("x.png", blank(4).raw("<g>"))')
        self.assertRaisesRegex(ContentError, "assets/x.png: rsvg-convert failed", self.build)
        self.assertEqual(self.picture("x.png")[1].getpixel((1, 1)), RED)
        self.table("a", 'assets.put("x.png", rect(4, 4, "blue"))')
        self.build()
        self.assertEqual(self.picture("x.png")[1].getpixel((1, 1)), BLUE)

    def test_drawings_with_equal_ids_keep_their_own_colours(self):
        def square(colour):
            return svg(self.write(f"{colour}.svg", f'<svg viewBox="0 0 4 4"><linearGradient id="a"><stop stop-color='
                                  f'"{colour}"/></linearGradient><rect width="4" height="4" fill="url(#a)"/></svg>'))

        self.out.mkdir(parents=True)
        (self.out / "both.png").write_bytes(Picture(row(square("red"), square("blue")), 1, ".png").read())
        both = self.picture("both.png")[1]
        self.assertEqual((both.getpixel((1, 1)), both.getpixel((6, 1))), (RED, BLUE))
