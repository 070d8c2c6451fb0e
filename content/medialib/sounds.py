"""The media library's sound effects, made of tones and noise, and its music loops."""

from content.kit import Drum, Note, Synth, Tone, Tune

SOUNDS = {
    "Ocean": {
        "bubble": ("Bubble", Synth(Tone(300, 900, 0.12), Tone(500, 1400, 0.1, start=0.1, level=0.6))),
        "splash": ("Splash", Synth(Tone(5000, 800, 0.5, "noise"), Tone(180, 90, 0.2, level=0.5))),
        "wave": ("Wave", Synth(Tone(900, 300, 1.6, "noise", attack=0.6, level=0.8))),
        "sonar": ("Sonar", Synth(Tone(1200, 1180, 0.6), Tone(1200, 1180, 0.4, start=0.7, level=0.4))),
    },
    "Farm": {
        "moo": ("Moo", Synth(Tone(140, 110, 1.0, "saw", attack=0.15), Tone(280, 220, 1.0, level=0.3, attack=0.15))),
        "cluck": ("Cluck", Synth(Tone(900, 500, 0.08, "square"), Tone(900, 500, 0.08, "square", start=0.15))),
        "quack": ("Quack", Synth(Tone(600, 400, 0.18, "saw"), Tone(560, 380, 0.2, "saw", start=0.25))),
        "buzz": ("Buzz", Synth(Tone(220, 240, 0.9, "saw", level=0.6))),
    },
    "Jungle": {
        "drum": ("Drum", Synth(Tone(120, 60, 0.35), Tone(3000, 800, 0.08, "noise", level=0.4))),
        "tweet": ("Tweet", Synth(Tone(2400, 3600, 0.08), Tone(2600, 3800, 0.08, start=0.12),
                                 Tone(2800, 4200, 0.1, start=0.24))),
        "roar": ("Roar", Synth(Tone(160, 90, 1.1, "saw", attack=0.1), Tone(1500, 400, 1.1, "noise", level=0.5))),
        "hiss": ("Hiss", Synth(Tone(8000, 6000, 0.8, "noise", attack=0.1))),
    },
    "Fantasy": {
        "magic": ("Magic", Synth(*(Tone(900 * 1.26 ** i, 1100 * 1.26 ** i, 0.25, start=0.07 * i) for i in range(6)))),
        "zap": ("Zap", Synth(Tone(2000, 120, 0.3, "square"))),
        "spell": ("Spell", Synth(Tone(400, 1600, 0.7, "sine"), Tone(600, 2400, 0.7, level=0.4))),
        "boo": ("Boo", Synth(Tone(300, 200, 1.2, "sine", attack=0.3), Tone(310, 205, 1.2, level=0.6, attack=0.3))),
    },
    "City": {
        "horn": ("Horn", Synth(Tone(420, 420, 0.4, "square"), Tone(530, 530, 0.4, "square", level=0.7))),
        "siren": ("Siren", Synth(Tone(700, 1100, 0.5, "saw"), Tone(1100, 700, 0.5, "saw", start=0.5))),
        "bell": ("Bell", Synth(Tone(880, 880, 1.2), Tone(2210, 2200, 0.8, level=0.4))),
        "engine": ("Engine", Synth(Tone(60, 90, 1.2, "saw"), Tone(2000, 1000, 1.2, "noise", level=0.3))),
    },
    "Sports": {
        "whistle": ("Whistle", Synth(Tone(2900, 3000, 0.5), Tone(2950, 3050, 0.5, level=0.5))),
        "cheer": ("Cheer", Synth(Tone(2500, 1500, 1.6, "noise", attack=0.3))),
        "bounce": ("Bounce", Synth(Tone(300, 120, 0.15), Tone(300, 120, 0.12, start=0.3, level=0.6),
                                   Tone(300, 120, 0.1, start=0.5, level=0.35))),
        "kick": ("Kick", Synth(Tone(150, 50, 0.2), Tone(4000, 1000, 0.05, "noise", level=0.6))),
    },
    "Food": {
        "crunch": ("Crunch", Synth(Tone(6000, 2000, 0.15, "noise"), Tone(5000, 1500, 0.15, "noise", start=0.18))),
        "pop": ("Pop", Synth(Tone(400, 900, 0.1), Tone(3000, 500, 0.05, "noise"))),
        "sizzle": ("Sizzle", Synth(Tone(9000, 7000, 1.4, "noise", level=0.6, attack=0.2))),
    },
    "Winter": {
        "jingle": ("Jingle", Synth(*(Tone(2600 + 300 * (i % 2), 2500, 0.2, start=0.09 * i) for i in range(6)))),
        "crunch": ("Snow step", Synth(Tone(3000, 1500, 0.12, "noise"), Tone(2500, 1200, 0.12, "noise", start=0.3))),
        "wind": ("Wind", Synth(Tone(600, 900, 1.8, "noise", attack=0.7))),
    },
}


def melody(notes, instrument, bass, beat=0.25):
    """Eight bars of a tune over a bass and a beat, which ends where it began, so that it loops."""
    tune = []
    for i, pitch in enumerate(notes):
        if pitch:
            tune.append(Note(pitch, start=i * beat, length=beat * 0.9, instrument=instrument))
    for i, pitch in enumerate(bass):
        tune.append(Note(pitch, start=i * beat * 4, length=beat * 3.8, instrument=33))
    for i in range(len(notes) // 2):
        tune.append(Drum(36 if i % 2 == 0 else 38, start=i * beat * 2))
    return Tune(tune, loop=len(notes) * beat)


MUSIC = {
    "Ocean": {"seaside": ("Seaside", lambda: melody(
        [67, 0, 71, 74, 72, 0, 71, 69, 67, 0, 69, 71, 72, 71, 69, 0] * 2, 12, [43, 40, 36, 38] * 2))},
    "Fantasy": {"quest": ("Quest", lambda: melody(
        [62, 65, 69, 0, 67, 65, 64, 0, 62, 64, 65, 67, 69, 0, 67, 0] * 2, 46, [38, 34, 36, 33] * 2))},
    "City": {"groove": ("Groove", lambda: melody(
        [60, 0, 63, 65, 0, 67, 0, 65, 63, 0, 60, 0, 58, 60, 0, 0] * 2, 4, [36, 36, 39, 34] * 2))},
    "Sports": {"victory": ("Victory", lambda: melody(
        [72, 72, 0, 72, 76, 0, 79, 0, 77, 76, 74, 0, 72, 0, 0, 0] * 2, 56, [48, 45, 41, 43] * 2))},
}
