#!/usr/bin/env python3
"""Writes the game's seven sound effects to assets/Sound/ as short mono 22.05 kHz
WAV files in 4-bit IMA ADPCM (a quarter of 16-bit PCM, for the browser's download;
about 30 dB above its noise, which the tones' own decay hides). Each is a few soft
sine partials under a quick attack and an exponential decay, so nothing clicks or
rings harshly. Deterministic: running it again gives the same bytes.

Usage: tools/make-sounds.py [OUTPUT_FOLDER]
"""
import math
import os
import random
import struct
import sys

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


# IMA ADPCM: each code says how far the next sample moves in the current step size, which
# then grows or shrinks.
STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55,
         60, 66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337,
         371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552,
         1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894,
         6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
         22385, 24623, 27086, 29794, 32767]
INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]


def encode(samples, block=256):
    """Mono IMA ADPCM blocks of `block` bytes: a 4-byte header (the first sample, the step index), then 4-bit
    codes, two a byte, low nibble first."""
    per_block = (block - 4) * 2 + 1
    out = bytearray()
    index = 0
    for start in range(0, len(samples), per_block):
        chunk = samples[start:start + per_block]
        chunk += [0] * (per_block - len(chunk))
        predicted = chunk[0]
        out += struct.pack("<hBB", predicted, index, 0)
        codes = []
        for s in chunk[1:]:
            step = STEPS[index]
            diff = s - predicted
            code = 0
            if diff < 0:
                code = 8
                diff = -diff
            delta = step >> 3
            if diff >= step:
                code |= 4; diff -= step; delta += step
            step >>= 1
            if diff >= step:
                code |= 2; diff -= step; delta += step
            step >>= 1
            if diff >= step:
                code |= 1; delta += step
            predicted += -delta if code & 8 else delta
            predicted = max(-32768, min(32767, predicted))
            index = max(0, min(88, index + INDEX[code & 7]))
            codes.append(code)
        for i in range(0, len(codes), 2):
            out.append(codes[i] | (codes[i + 1] << 4))
    return bytes(out), per_block



def write(path, samples, block=256):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.7 / peak)  # headroom; never clips
    data, per_block = encode([int(round(s * scale * 32767)) for s in samples], block)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, RATE * block // per_block, block, 4, 2,
                      per_block)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt +
            b"fact" + struct.pack("<II", 4, len(samples)) +
            b"data" + struct.pack("<I", len(data)) + data)
    with open(path, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sound")
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
