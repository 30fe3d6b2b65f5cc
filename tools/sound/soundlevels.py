"""Levels of a sound file: length, sample peak, RMS, integrated loudness and clipped samples.

Shared by render-sound, which normalises with it, and measure-sounds, which reports with it, so that
both agree on what a figure means. Decoding and filtering go through sox and lame; the arithmetic is here.
"""

import array
import math
import operator
import os
import subprocess
import sys
import tempfile
from dataclasses import dataclass

SILENCE_DB = -120.0
# A 16-bit sample at either end of its range.
FULL_SCALE = 32767.0 / 32768.0

# Loudness is measured on 400 ms blocks that overlap by three quarters, with an absolute gate at
# -70 LUFS and a relative gate 10 LU under the ungated mean, as broadcast meters do.
BLOCK_SECONDS = 0.4
HOP_SECONDS = 0.1
ABSOLUTE_GATE_LUFS = -70.0
RELATIVE_GATE_LU = -10.0

# The K weighting: a high shelf of +4 dB around 1.7 kHz for the head's effect, then a high pass at 38 Hz.
K_WEIGHTING = ["treble", "4", "1681.97", "0.7072q", "highpass", "-2", "38.14", "0.5003q"]


class SoundError(Exception):
    """A tool failed or a file could not be read."""


@dataclass
class Levels:
    seconds: float
    peak_db: float
    rms_db: float
    lufs: float
    clipped: int
    join_ratio: float


def run(args, **kwargs):
    """Runs a tool with a plain argument list; a failure carries the tool's own words."""
    try:
        done = subprocess.run(args, capture_output=True, check=False, **kwargs)
    except FileNotFoundError as error:
        raise SoundError(f"{args[0]} is not installed") from error
    if done.returncode != 0:
        message = done.stderr.decode(errors="replace").strip().splitlines()
        raise SoundError(f"{os.path.basename(args[0])} failed: {message[-1] if message else done.returncode}")
    return done


def to_db(value):
    return 20.0 * math.log10(value) if value > 0 else SILENCE_DB


def read_floats(path, folder, effects=()):
    """Samples of any file sox reads, as interleaved floats at full scale 1, after the given effects;
    with the channel count and the rate."""
    channels = int(run(["soxi", "-c", path]).stdout.decode().strip())
    rate = int(run(["soxi", "-r", path]).stdout.decode().strip())
    target = os.path.join(folder, "samples.f32")
    run(["sox", "-R", "-V1", path, "-t", "f32", target] + list(effects))
    samples = array.array("f")
    with open(target, "rb") as file:
        samples.frombytes(file.read())
    if sys.byteorder == "big":
        samples.byteswap()
    return samples, channels, rate


def decode_to_wav(path, folder):
    """A WAV of the file. MP3 goes through lame, which drops the encoder's delay and padding as the game's
    decoder does, so that lengths and loop joins are those the player hears."""
    with open(path, "rb") as file:
        if file.read(4) == b"RIFF":
            return path
    target = os.path.join(folder, "decoded.wav")
    run(["lame", "--quiet", "--decode", path, target])
    return target


def integrated_lufs(weighted, channels, rate):
    """Gated loudness of K-weighted float samples. A mono sound counts as both loudspeakers playing it."""
    frames = len(weighted) // channels
    if frames == 0:
        return SILENCE_DB
    squares = [0.0] * frames
    for channel in range(channels):
        lane = weighted[channel::channels]
        for index, value in enumerate(lane):
            squares[index] += value * value
    if channels == 1:
        squares = [value * 2.0 for value in squares]

    # Running sums make every block one subtraction.
    prefix = [0.0]
    total = 0.0
    for value in squares:
        total += value
        prefix.append(total)

    block = int(BLOCK_SECONDS * rate)
    hop = int(HOP_SECONDS * rate)
    if frames <= block:
        # A cue shorter than one block is measured over its whole length.
        powers = [prefix[frames] / frames]
    else:
        powers = [(prefix[start + block] - prefix[start]) / block for start in range(0, frames - block + 1, hop)]

    def loudness(power):
        return -0.691 + 10.0 * math.log10(power) if power > 0 else SILENCE_DB

    loud = [power for power in powers if loudness(power) > ABSOLUTE_GATE_LUFS]
    if not loud:
        return SILENCE_DB
    threshold = loudness(sum(loud) / len(loud)) + RELATIVE_GATE_LU
    gated = [power for power in loud if loudness(power) > threshold]
    return loudness(sum(gated) / len(gated))


def measure(path):
    """Levels of a WAV or MP3 file."""
    with tempfile.TemporaryDirectory() as folder:
        wav = decode_to_wav(path, folder)
        samples, channels, rate = read_floats(wav, folder)
        frames = len(samples) // channels
        if frames == 0:
            return Levels(0.0, SILENCE_DB, SILENCE_DB, SILENCE_DB, 0, 0.0)
        peak = max(max(samples), -min(samples))
        clipped = sum(1 for value in samples if abs(value) >= FULL_SCALE)
        mean_square = math.fsum(value * value for value in samples) / len(samples)
        # The step from the last frame back to the first, heard each time a loop starts again, against the
        # largest step between neighbouring frames inside the sound: a join no larger than that is no click.
        jump = max(abs(samples[channel] - samples[len(samples) - channels + channel]) for channel in range(channels))
        steps = max(max(map(abs, map(operator.sub, samples[channels:], samples[:-channels])), default=0.0), 1e-9)
        weighted, _, _ = read_floats(wav, folder, K_WEIGHTING)
        lufs = integrated_lufs(weighted, channels, rate)
    return Levels(
        seconds=frames / rate,
        peak_db=to_db(peak),
        rms_db=to_db(math.sqrt(mean_square)),
        lufs=lufs,
        clipped=clipped,
        join_ratio=jump / steps,
    )
