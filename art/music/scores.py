#!/usr/bin/env python3
"""The game's music, written as scores: a menu theme and three bus-radio tracks.

Each score is a loop: its last bar leads back into its first. `scores.py NAME OUT.mid` writes
the score twice over (so a renderer's reverb from the first pass rings into the second) and
prints the loop's length in samples at 44.1 kHz; the build cuts the second pass out of the
rendering, which makes the loop seamless. `scores.py --names` lists the scores.
"""

import random
import struct
import sys

RATE = 44100
TICKS = 480  # per beat

# General MIDI programs and drum notes.
PIANO, EPIANO, VIBES, ORGAN, PERC_ORGAN = 0, 4, 11, 16, 17
NYLON, CLEAN_GUITAR, MUTED_GUITAR = 24, 27, 28
ACOUSTIC_BASS, FINGER_BASS, PICK_BASS, SLAP_BASS = 32, 33, 34, 36
STRINGS, BRASS, MUTED_TRUMPET, FLUTE, SAW_LEAD, STEEL_DRUMS = 48, 61, 59, 73, 81, 114
KICK, SNARE, RIM, CLAP, HAT, OPEN_HAT, RIDE, SHAKER, CONGA_HI, CONGA_LO, CRASH = (
    36, 38, 37, 39, 42, 46, 51, 70, 62, 64, 49)

NOTE = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
QUALITY = {'': [0, 4, 7], 'm': [0, 3, 7], '7': [0, 4, 7, 10], 'm7': [0, 3, 7, 10],
           'maj7': [0, 4, 7, 11], 'sus': [0, 5, 7]}


def chord(name):
    """Root (midi, octave 3) and chord tones of a name like 'F#m7'."""
    root = NOTE[name[0]]
    rest = name[1:]
    if rest[:1] == '#':
        root, rest = root + 1, rest[1:]
    elif rest[:1] == 'b':
        root, rest = root - 1, rest[1:]
    return 48 + root, [48 + root + i for i in QUALITY[rest]]


class Song:
    def __init__(self, bpm, progression, seed):
        self.bpm = bpm
        self.bars = progression  # one chord name per bar
        self.parts = {}  # channel -> (program, [(tick, length, note, velocity)])
        self.random = random.Random(seed)

    def part(self, channel, program):
        return self.parts.setdefault(channel, (program, []))[1]

    def note(self, channel, program, beat, beats, pitch, velocity):
        self.part(channel, program).append(
            (int(round(beat * TICKS)), max(1, int(beats * TICKS)), pitch, velocity))

    def loop_samples(self):
        whole = 4 * len(self.bars) * 60 * RATE
        assert whole % self.bpm == 0, 'the loop must last a whole number of samples'
        return whole // self.bpm


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def track(events):
    """Events are (tick, bytes); written in tick order, offs before ons at the same tick."""
    data, now = b'', 0
    for tick, payload in sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 == 0x90)):
        data += vlq(tick - now) + payload
        now = tick
    data += vlq(0) + b'\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(data)) + data


def write_midi(song, path, passes=2):
    length = len(song.bars) * 4 * TICKS
    tempo = 60_000_000 // song.bpm
    tracks = [track([(0, b'\xff\x51\x03' + tempo.to_bytes(3, 'big'))])]
    for channel, (program, notes) in sorted(song.parts.items()):
        events = [(0, bytes([0xC0 | channel, program])),
                  (0, bytes([0xB0 | channel, 91, 40])),  # a little reverb
                  (0, bytes([0xB0 | channel, 93, 0]))]   # no chorus: it would not repeat
        for p in range(passes):
            for tick, dur, pitch, vel in notes:
                at = tick + p * length
                events.append((at, bytes([0x90 | channel, pitch, vel])))
                events.append((at + dur, bytes([0x80 | channel, pitch, 0])))
        # Enough silence after the last pass for the tails to ring out.
        events.append((passes * length + 4 * TICKS, bytes([0xB0 | channel, 123, 0])))
        tracks.append(track(events))
    with open(path, 'wb') as f:
        f.write(b'MThd' + struct.pack('>IHHH', 6, 1, len(tracks), TICKS))
        for t in tracks:
            f.write(t)


# ---- Parts, each a way of playing the progression ----

def drums(song, pattern, velocity=90, fill_every=8):
    """`pattern` maps a drum to its hits in sixteenths of a bar; every `fill_every` bars a
    snare fill leads into the next phrase."""
    for bar in range(len(song.bars)):
        fill = fill_every and bar % fill_every == fill_every - 1
        for drum, steps in pattern.items():
            for step in steps:
                if fill and step >= 12 and drum != KICK:
                    continue
                accent = 1.0 if step % 4 == 0 else 0.8
                song.note(9, 0, bar * 4 + step / 4, 0.25, drum, int(velocity * accent))
        if fill:
            for i, step in enumerate(range(12, 16)):
                song.note(9, 0, bar * 4 + step / 4, 0.25, SNARE, 70 + 8 * i)
        if bar == 0:
            song.note(9, 0, 0, 1, CRASH, 80)


def bass(song, program, rhythm, velocity=95, octave=-12):
    """`rhythm` is a list of (beat, beats, step): step 0 root, 1 fifth, 2 octave, 3 the next
    bar's root approached from a semitone below."""
    for bar, name in enumerate(song.bars):
        root, tones = chord(name)
        following = chord(song.bars[(bar + 1) % len(song.bars)])[0]
        for beat, beats, step in rhythm:
            pitch = {0: root, 1: root + 7, 2: root + 12, 3: following - 1}[step] + octave
            song.note(1, program, bar * 4 + beat, beats, pitch, velocity)


def comp(song, channel, program, hits, velocity=70, octave=12, spread=False):
    """Chords on `hits` (beat, beats) of each bar, voiced close around middle C."""
    for bar, name in enumerate(song.bars):
        _, tones = chord(name)
        voiced = sorted(((t + octave - 60) % 12) + 60 for t in tones)
        if spread:
            voiced = [voiced[0] - 12] + voiced[1:]
        for beat, beats in hits:
            for i, pitch in enumerate(voiced):
                song.note(channel, program, bar * 4 + beat + 0.01 * i, beats, pitch,
                          velocity - 4 * i)


def pad(song, channel, program, velocity=45):
    comp(song, channel, program, [(0, 3.95)], velocity, octave=12, spread=True)


SCALE = {'major': [0, 2, 4, 5, 7, 9, 11], 'minor': [0, 2, 3, 5, 7, 8, 10],
         'dorian': [0, 2, 3, 5, 7, 9, 10], 'mixo': [0, 2, 4, 5, 7, 9, 10]}


def melody(song, channel, program, key, mode, phrases, velocity=85, low=67, high=86):
    """A tune from motifs: each phrase of four bars states a two-bar motif and answers it, on
    the chord tones of each beat, moving by step between them, and ends on a long note."""
    r = song.random
    scale = [n for n in range(low - 12, high + 12) if (n - key) % 12 in SCALE[mode]]
    rhythms = [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)],
               [(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 1.5)],
               [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1)],
               [(0.5, 0.5), (1, 0.5), (1.5, 1), (2.5, 0.5), (3, 1)]]
    motif = None
    for start in range(0, len(song.bars), 4):
        if start // 4 in phrases.get('rest', ()):
            continue
        if motif is None or start // 4 in phrases.get('new', ()):
            motif = [r.choice(rhythms), r.choice(rhythms)]
            contour = [r.choice([-2, -1, 1, 2, 3]) for _ in range(12)]
        pitch = r.choice([n for n in scale if low + 4 <= n <= low + 10])
        for b in range(4):
            bar = start + b
            if bar >= len(song.bars):
                break
            _, tones = chord(song.bars[bar])
            classes = {t % 12 for t in tones}
            cells = motif[b % 2] if b < 3 else [(0, 3)]
            for i, (beat, beats) in enumerate(cells):
                step = contour[(i + 4 * (b % 2)) % len(contour)] * (1 if b < 2 else -1)
                index = min(range(len(scale)), key=lambda k: abs(scale[k] - pitch))
                pitch = scale[max(0, min(len(scale) - 1, index + step))]
                strong = beat % 1 == 0
                if strong and pitch % 12 not in classes:
                    pitch = min((n for n in scale if n % 12 in classes),
                                key=lambda n: abs(n - pitch))
                pitch = max(low, min(high, pitch))
                song.note(channel, program, bar * 4 + beat, beats * 0.95, pitch,
                          velocity if strong else velocity - 12)


def arpeggio(song, channel, program, pattern, velocity=60, octave=24):
    """Chord tones broken in eighths: `pattern` indexes the chord's tones."""
    for bar, name in enumerate(song.bars):
        _, tones = chord(name)
        for i, k in enumerate(pattern):
            song.note(channel, program, bar * 4 + i * 0.5, 0.45,
                      tones[k % len(tones)] + octave + 12 * (k // len(tones)), velocity)


# ---- The scores ----

def menu_theme():
    """'Morning Depot': a bright, easy theme for the menus, in C."""
    a = ['C', 'G', 'Am', 'F'] * 2
    b = ['Dm', 'G', 'Em', 'Am', 'F', 'G', 'C', 'C']
    song = Song(96, a + b + a + ['F', 'G', 'Dm', 'G'], seed=3)
    drums(song, {KICK: [0, 8, 10], SNARE: [4, 12], HAT: [0, 2, 4, 6, 8, 10, 12, 14]}, 70)
    bass(song, FINGER_BASS, [(0, 1.5, 0), (1.5, 0.5, 0), (2, 1, 1), (3, 0.5, 2), (3.5, 0.5, 3)])
    comp(song, 2, EPIANO, [(0, 0.9), (1.5, 0.4), (2.5, 0.9), (3.5, 0.4)], 62)
    pad(song, 3, STRINGS, 38)
    melody(song, 4, VIBES, 0, 'major', {'new': {2}}, 88)
    return song


def downtown_drive():
    """Radio 1, 'Downtown Drive': up-tempo pop funk in G."""
    verse = ['G', 'Em', 'C', 'D'] * 2
    chorus = ['C', 'D', 'Bm', 'Em', 'C', 'D', 'G', 'G']
    song = Song(120, verse + chorus + verse + chorus + ['C', 'D', 'C', 'D'], seed=11)
    drums(song, {KICK: [0, 6, 8, 11], SNARE: [4, 12], HAT: list(range(0, 16, 2)),
                 OPEN_HAT: [14]}, 92)
    bass(song, SLAP_BASS, [(0, 0.5, 0), (0.75, 0.25, 2), (1.5, 0.5, 0), (2, 0.5, 1),
                           (2.75, 0.25, 2), (3, 0.5, 0), (3.5, 0.5, 3)], 100)
    comp(song, 2, CLEAN_GUITAR, [(0, 0.2), (0.75, 0.2), (1.5, 0.2), (2.5, 0.2), (3.25, 0.2)], 66)
    comp(song, 5, BRASS, [(3.5, 0.4)], 72)
    melody(song, 4, SAW_LEAD, 7, 'major', {'new': {2, 6}, 'rest': {4}}, 80, 67, 84)
    return song


def rainy_window():
    """Radio 2, 'Rainy Window': a slow, warm jazz loop in F."""
    bars = ['Gm7', 'C7', 'Fmaj7', 'Dm7', 'Gm7', 'C7', 'Am7', 'D7',
            'Bbmaj7', 'C7', 'Am7', 'Dm7', 'Gm7', 'C7', 'Fmaj7', 'C7']
    song = Song(84, bars + bars[:8], seed=5)
    drums(song, {KICK: [0, 10], RIM: [4, 12], RIDE: [0, 4, 6, 8, 12, 14]}, 58, 0)
    bass(song, ACOUSTIC_BASS, [(0, 1, 0), (1, 1, 1), (2, 1, 2), (3, 1, 3)], 85)
    comp(song, 2, PIANO, [(0, 1.4), (2.5, 1.2)], 55, spread=True)
    melody(song, 4, MUTED_TRUMPET, 5, 'dorian', {'new': {3}, 'rest': {2}}, 78, 65, 82)
    return song


def island_route():
    """Radio 3, 'Island Route': sunny reggae with steel drums, in D."""
    bars = ['D', 'G', 'A', 'D', 'Bm', 'G', 'A', 'A'] * 3 + ['G', 'A', 'G', 'A']
    song = Song(100, bars, seed=17)
    drums(song, {KICK: [8], RIM: [8], HAT: [2, 6, 10, 14], SHAKER: list(range(0, 16, 2)),
                 CONGA_HI: [3, 11], CONGA_LO: [7, 15]}, 78)
    bass(song, PICK_BASS, [(0, 0.75, 0), (1.5, 0.5, 1), (2, 0.75, 0), (3, 0.5, 2),
                           (3.5, 0.5, 3)], 95)
    comp(song, 2, PERC_ORGAN, [(0.5, 0.3), (1.5, 0.3), (2.5, 0.3), (3.5, 0.3)], 58)
    comp(song, 3, MUTED_GUITAR, [(0.5, 0.2), (1.5, 0.2), (2.5, 0.2), (3.5, 0.2)], 60)
    melody(song, 4, STEEL_DRUMS, 2, 'major', {'new': {2, 4}}, 88, 69, 88)
    arpeggio(song, 5, NYLON, [0, 1, 2, 1, 3, 2, 1, 2], 40, 12)
    return song


SCORES = {'menu_theme': menu_theme, 'radio_downtown_drive': downtown_drive,
          'radio_rainy_window': rainy_window, 'radio_island_route': island_route}


def main(argv):
    if argv[1:] == ['--names']:
        print(' '.join(SCORES))
        return 0
    if len(argv) != 3 or argv[1] not in SCORES:
        print('usage: scores.py --names | scores.py NAME OUT.mid', file=sys.stderr)
        return 2
    song = SCORES[argv[1]]()
    write_midi(song, argv[2])
    print(song.loop_samples())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
