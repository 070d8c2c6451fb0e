"""What the code takes for granted about the shared pictures and sounds."""

import io
import math
import subprocess
import unittest
import wave
from array import array
from functools import cache
from pathlib import Path

from PIL import Image

from content.kit import areas
from content.look import palette
from content.stage import tiles

SOURCES = Path(__file__).resolve().parents[2] / "content"


@cache
def recipes_of(area):
    return areas.load(SOURCES, area).assets.recipes


def picture(area, name):
    return Image.open(io.BytesIO(recipes_of(area)[name].read())).convert("RGBA")


def contrast(first, second):
    def luminance(colour):
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in (c / 255 for c in colour[:3])]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

    darker, lighter = sorted(map(luminance, (first, second)))
    return (lighter + 0.05) / (darker + 0.05)


class LookTest(unittest.TestCase):
    def test_text_stands_out_from_the_palette(self):
        dark = ["NIGHT", "INDIGO", "DUSK", "SLATE", *(name for name in vars(palette) if name.startswith("DEEP_"))]
        light = ["PAPER", "MIST", "STEEL", "SKY", "GREEN", "SUN", "CORAL", "ORANGE", "VIOLET", "PINK", "TEAL"]
        for ink, grounds in (("WHITE", dark), ("INK", light)):
            for ground in grounds:
                with self.subTest(ground):
                    colours = (bytes.fromhex(getattr(palette, name)[1:]) for name in (ink, ground))
                    self.assertGreaterEqual(contrast(*colours), 4.5)

    def test_nine_slices_have_no_detail_where_they_stretch(self):
        off_centre = {"projects/user-menu.png": (13, 27), "ide/message.png": (14, 14), "controls/dialog.png": (18, 18),
                      "menus/mvo-flyout-top.png": (15, 21), "menus/mvo-flyout-bottom.png": (15, 21),
                      "menus/mvo-flyout-left.png": (15, 30), "menus/mvo-flyout-right.png": (15, 30),
                      "controls/dialog-header.png": (18, 20), "controls/button-orange-small.png": (7, 7)}
        centred = [name.removeprefix("xxhd/") for name in recipes_of("toolkit")
                   if name.startswith(("xxhd/controls/btn-", "xxhd/controls/9-slice-")) and "gradient" not in name]
        for name in [*off_centre, *centred]:
            with self.subTest(name):
                frame = picture("toolkit", f"xxhd/{name}")
                x, y = (3 * point for point in off_centre.get(name, (frame.width // 6, frame.height // 6)))
                columns = {frame.crop((x + i, 0, x + i + 1, frame.height)).tobytes() for i in range(3)}
                rows = {frame.crop((0, y + i, frame.width, y + i + 1)).tobytes() for i in range(3)}
                self.assertEqual((len(columns), len(rows)), (1, 1))

    def test_tiles_leave_no_gap_towards_a_neighbour(self):
        sides = {"U": (0, 0, 80, 1), "D": (0, 79, 80, 80), "L": (0, 0, 1, 80), "R": (79, 0, 80, 80)}
        for name, tile_set in tiles.TILE_SETS.items():
            opacity = picture("stage", f"level/{name}.png").getchannel("A")
            self.assertEqual(opacity.size, (640, 560 if name == "acid-1" else 320))
            for index, joins in enumerate(tile_set.pictures):
                left, top = index % 8 * 80, index // 8 * 80
                tile = opacity.crop((left, top, left + 80, top + 80))
                for side in sides.keys() & joins.split():
                    self.assertEqual(tile.crop(sides[side]).getextrema(), (255, 255), (name, index + 1, side))


class InstrumentTest(unittest.TestCase):
    def test_notes_sound_at_their_pitch(self):
        for name, hertz in (("1/A4", 440), ("1/Db6", 1108.7), ("1/A8", 7040), ("25/A3", 220), ("25/C8", 4186)):
            with self.subTest(name):
                samples, rate = self.decode(f"sounds/instruments/{name}.mp3")
                start = samples[:rate // 6]
                strengths = {step: self.strength(start, hertz * 2 ** (step / 48) / rate) for step in range(-8, 9)}
                self.assertLessEqual(abs(max(strengths, key=strengths.get)), 2, "more than a quarter tone out")

    @staticmethod
    def decode(name):
        decoded = subprocess.run(["lame", "--quiet", "--mp3input", "--decode", "-", "-"], capture_output=True,
                                 input=recipes_of("music")[name].read(), check=True).stdout
        with wave.open(io.BytesIO(decoded)) as sound:
            return array("h", sound.readframes(sound.getframerate())), sound.getframerate()

    @staticmethod
    def strength(samples, cycles_per_sample):
        turn = 2 * math.pi * cycles_per_sample
        return abs(sum(sample * complex(math.cos(turn * i), math.sin(turn * i)) for i, sample in enumerate(samples)))
