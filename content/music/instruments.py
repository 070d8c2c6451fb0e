"""A recording of every note and drum that the music blocks can play."""

from content.kit import Drum, Note, Tune

PITCH_CLASSES = ("C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B")
KEYS = range(12, 132)
DRUMS = range(35, 82)
PIANO, GUITAR = 1, 25
HIGHEST_PLAYED_KEY = 107
SHRILL_KEY = 96
NOTE_SECONDS = 3


def note(instrument, key):
    """Keys above an instrument's range are played lower and sped up. Chords must not clip, nor high notes hurt."""
    octaves_up = max(0, key // 12 - HIGHEST_PLAYED_KEY // 12)
    played = Note(key - 12 * octaves_up, length=NOTE_SECONDS, instrument=instrument)
    return Tune([played], tail=0.3, volume=0.5 if key < SHRILL_KEY else 0.25, octaves_up=octaves_up)


def build(assets, service):
    for instrument in (PIANO, GUITAR):
        notes = {f"{PITCH_CLASSES[key % 12]}{key // 12 - 1}.mp3": note(instrument, key) for key in KEYS}
        assets.files(f"sounds/instruments/{instrument}", notes)
    assets.files("sounds/instruments/drums", {f"{key}.mp3": Tune([Drum(key)], tail=1.5, volume=0.65) for key in DRUMS})
