"""Sounds, saved as MP3: tunes played on General MIDI instruments, and effects made of sliding tones and noise."""

import math
import random
import struct
import tempfile
from abc import abstractmethod
from array import array
from dataclasses import dataclass
from pathlib import Path

from .errors import ContentError, run_tool
from .recipes import Rendered

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3"
ENCODER = ("lame", "--quiet", "-r", "-s", "44.1", "--resample", "44.1", "-m", "m", "-V", "4")
FULL_SCALE = 32767
INAUDIBLE = 0.002
FADE_SECONDS = 0.05
DRUM_CHANNEL = 9
TICKS_PER_SECOND = 1000


class Sound(Rendered):
    """Scales its samples to peak at `volume`, and drops the silence at their end unless it is to loop."""

    def __init__(self, volume, loop=False):
        self._volume = volume
        self._loop = loop

    @abstractmethod
    def samples(self):
        """One channel at RATE, at any loudness."""

    def ingredients(self):
        return ENCODER, INAUDIBLE, FADE_SECONDS, sorted(vars(self).items())

    def render(self):
        samples = self.samples()
        peak = max(map(abs, samples), default=0)
        if peak < 1e-5:
            raise ContentError("the sound is silent")
        if not self._loop:
            samples = _faded_out(samples, peak * INAUDIBLE)
        gain = self._volume * FULL_SCALE / peak
        with tempfile.TemporaryDirectory() as scratch:
            mp3 = Path(scratch) / "sound.mp3"  # In a file, unlike a pipe, LAME records the exact length.
            run_tool([*ENCODER, "-", mp3], input=array("h", [int(sample * gain) for sample in samples]).tobytes())
            return mp3.read_bytes()


def _faded_out(samples, threshold):
    end = next(i for i in reversed(range(len(samples))) if abs(samples[i]) > threshold) + 1
    fade = min(int(FADE_SECONDS * RATE), end // 4)
    return [*samples[:end - fade], *(samples[end - left] * left / fade for left in range(fade, 0, -1))]


@dataclass(frozen=True)
class Note:
    """`key` 60 is middle C, times are in seconds, and General MIDI counts instruments from 1, the piano."""

    key: int
    start: float = 0
    length: float = 0.5
    instrument: int = 1
    velocity: int = 100


@dataclass(frozen=True)
class Drum:
    """A General MIDI percussion key, 35 to 81."""

    key: int
    start: float = 0
    length: float = 1
    velocity: int = 110


class Tune(Sound):
    """Notes and drums that ring on for up to `tail` seconds. With `loop`, it lasts exactly that many seconds and
    the tail rings into its start. `octaves_up` (0 to 2) speeds it up, to reach pitches that no instrument has."""

    def __init__(self, notes, tail=1.0, volume=0.8, loop=None, octaves_up=0):
        super().__init__(volume, loop)
        self._notes = tuple(notes)
        self._seconds = max(note.start + note.length for note in self._notes) + tail
        self._rate = RATE // 2**octaves_up

    def samples(self):
        with tempfile.TemporaryDirectory() as scratch:
            score, recording = Path(scratch) / "score.mid", Path(scratch) / "recording.raw"
            score.write_bytes(_midi_file(self._notes, self._seconds))
            run_tool(["fluidsynth", "-niq", "-R0", "-C0", "-r", self._rate, "-o", "synth.dynamic-sample-loading=1",
                      "-o", "synth.default-soundfont=", "-O", "float", "-T", "raw", "-F", recording, SOUND_FONT, score])
            stereo = array("f", recording.read_bytes())[:2 * int(self._seconds * self._rate)]
        mono = [left + right for left, right in zip(stereo[0::2], stereo[1::2])]
        if not self._loop:
            return mono
        period = int(self._loop * RATE)
        return [sum(mono[i::period]) for i in range(period)]


def _midi_file(notes, seconds):
    instruments = sorted({note.instrument for note in notes if isinstance(note, Note)})
    channels = dict(zip(instruments, (channel for channel in range(16) if channel != DRUM_CHANNEL)))
    if len(channels) < len(instruments):
        raise ContentError("a tune has room for 15 instruments")

    # At equal times, program changes sort before the ends of notes, and those before their starts.
    events = [(0, 0, bytes([0xC0 | channel, instrument - 1])) for instrument, channel in channels.items()]
    for note in notes:
        channel = channels[note.instrument] if isinstance(note, Note) else DRUM_CHANNEL
        events.append((_ticks(note.start + note.length), 1, bytes([0x80 | channel, note.key, 0])))
        events.append((_ticks(note.start), 2, bytes([0x90 | channel, note.key, note.velocity])))
    events.append((_ticks(seconds), 3, b"\xff\x2f\x00"))

    track, now = b"", 0
    for tick, _, message in sorted(events):
        track += _variable_length(tick - now) + message
        now = tick
    ticks_per_beat = TICKS_PER_SECOND // 2  # A file that sets no tempo has two beats a second.
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, ticks_per_beat, b"MTrk", len(track)) + track


def _ticks(seconds):
    return round(seconds * TICKS_PER_SECOND)


def _variable_length(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.append(0x80 | number & 0x7F)
    return bytes(reversed(groups))


WAVES = {
    "sine": lambda phase: math.sin(2 * math.pi * phase),
    "triangle": lambda phase: 4 * abs(phase % 1 - 0.5) - 1,
    "square": lambda phase: 0.6 if phase % 1 < 0.5 else -0.6,
    "saw": lambda phase: 1.4 * (phase % 1 - 0.5),
}


@dataclass(frozen=True)
class Tone:
    """Slides from `pitch` to `end_pitch` (hertz) while it dies away. `wave` is one of WAVES, or "noise", whose
    pitch is its brightness."""

    pitch: float
    end_pitch: float
    length: float
    wave: str = "sine"
    start: float = 0
    level: float = 1
    attack: float = 0.004

    def samples(self):
        count = int(self.length * RATE)
        noise = random.Random(0)
        phase = value = 0.0
        for i in range(count):
            step = self.pitch * (self.end_pitch / self.pitch) ** (i / count) / RATE
            phase += step
            if self.wave == "noise":
                value += min(1, 2 * math.pi * step) * (noise.uniform(-2, 2) - value)
            else:
                value = WAVES[self.wave](phase)
            yield value * self.level * min(1, (i + 1) / (1 + self.attack * RATE)) * (1 - i / count) ** 2


class Synth(Sound):
    """An effect: tones mixed together."""

    def __init__(self, *tones, volume=0.7):
        super().__init__(volume)
        self._tones = tones

    def samples(self):
        mix = [0.0] * (int(max(tone.start + tone.length for tone in self._tones) * RATE) + 1)
        for tone in self._tones:
            for i, sample in enumerate(tone.samples(), int(tone.start * RATE)):
                mix[i] += sample
        return mix
