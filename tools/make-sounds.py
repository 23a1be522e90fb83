#!/usr/bin/env python3
"""Writes the game's seven sound effects to assets/Sound/ as short mono 22.05 kHz
16-bit WAV files. Each is a few soft sine partials under a quick attack and an
exponential decay, so nothing clicks or rings harshly. Deterministic: running it
again gives the same bytes.

Usage: tools/make-sounds.py [OUTPUT_FOLDER]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def tone(duration, partials, attack=0.004, decay=18.0, sweep=None, level=0.5):
    """partials: (frequency, amplitude) pairs; sweep: (end factor) of a pitch glide."""
    count = int(RATE * duration)
    samples = []
    phases = [0.0] * len(partials)
    for i in range(count):
        t = i / RATE
        glide = 1.0 if sweep is None else 1.0 + (sweep - 1.0) * (i / count)
        value = 0.0
        for k, (freq, amp) in enumerate(partials):
            phases[k] += 2 * math.pi * freq * glide / RATE
            value += amp * math.sin(phases[k])
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        # A short fade at the very end so the clip stops at zero.
        envelope *= min(1.0, (count - i) / (RATE * 0.004))
        samples.append(value * envelope * level)
    return samples


def concat(*parts, gap=0.0):
    out = []
    for n, part in enumerate(parts):
        if n:
            out.extend([0.0] * int(RATE * gap))
        out.extend(part)
    return out


def brush(duration, level=0.25, decay=40.0, seed=7):
    """Soft filtered noise, a light erasing sound."""
    rng = random.Random(seed)
    count = int(RATE * duration)
    samples, low = [], 0.0
    for i in range(count):
        t = i / RATE
        low += 0.18 * (rng.uniform(-1, 1) - low)  # one-pole low-pass
        envelope = min(1.0, t / 0.003) * math.exp(-decay * t)
        envelope *= min(1.0, (count - i) / (RATE * 0.004))
        samples.append(low * envelope * level * 3)
    return samples


SOUNDS = {
    # A digit placed: a round, woody tap.
    "solverclick": tone(0.09, [(784, 1.0), (1568, 0.25), (2352, 0.08)], decay=45),
    # Pencil marks and switches: lighter and higher.
    "markclick": tone(0.06, [(1175, 1.0), (2350, 0.15)], decay=60, level=0.4),
    # Undo: a short downward glide.
    "undoclick": tone(0.10, [(740, 1.0), (1480, 0.2)], decay=30, sweep=0.7, level=0.45),
    # Every other button: a neutral soft tick.
    "commonclick": tone(0.07, [(660, 1.0), (1320, 0.2)], decay=50, level=0.45),
    # A hint: a small rising two-note chime.
    "tipclick": concat(tone(0.09, [(880, 1.0), (1760, 0.2)], decay=25, level=0.4),
                       tone(0.18, [(1319, 1.0), (2638, 0.15)], decay=16, level=0.4)),
    # A wrong digit: two low falling notes, gentle rather than a buzzer.
    "error": concat(tone(0.11, [(392, 1.0), (784, 0.3), (1176, 0.1)], decay=14, level=0.5),
                    tone(0.20, [(311, 1.0), (622, 0.3), (933, 0.1)], decay=12, level=0.5)),
    # Erase: a soft brush.
    "clearclick": brush(0.08),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.7 / peak)  # headroom; never clips
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sound")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
