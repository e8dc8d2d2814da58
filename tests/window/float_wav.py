"""Reads the WAV files OpenAL Soft's wave writer produces (RIFF, WAVE_FORMAT_EXTENSIBLE with
32-bit float samples, which Python's wave module does not read) and measures stretches of them.

As a command: float_wav.py FILE [STEP]  prints the peak and RMS level of every STEP seconds
(default 0.05), to look at a recording by hand.
"""
import array
import math
import struct
import sys

WAVE_FORMAT_IEEE_FLOAT = 0x0003
WAVE_FORMAT_EXTENSIBLE = 0xFFFE
# The GUID of KSDATAFORMAT_SUBTYPE_IEEE_FLOAT as it is stored in the file.
SUBTYPE_IEEE_FLOAT = bytes.fromhex("0300000000001000800000aa00389b71")


class FloatWav:
    def __init__(self, rate, channels, samples, declared_frames):
        self.rate = rate
        self.channels = channels
        self.samples = samples  # interleaved floats
        self.frames = len(samples) // channels
        self.declared_frames = declared_frames  # what the data chunk's header says

    @property
    def seconds(self):
        return self.frames / self.rate

    def stretch(self, start, end):
        """The interleaved samples from start to end seconds (clamped to the recording)."""
        a = max(0, min(self.frames, int(round(start * self.rate))))
        b = max(a, min(self.frames, int(round(end * self.rate))))
        return self.samples[a * self.channels:b * self.channels]

    def peak(self, start, end):
        s = self.stretch(start, end)
        return max((abs(x) for x in s), default=0.0)

    def rms(self, start, end):
        s = self.stretch(start, end)
        return math.sqrt(sum(x * x for x in s) / len(s)) if s else 0.0

    def onset(self, start, end, level):
        """Seconds of the first sample from start on whose magnitude reaches level; None if none does."""
        a = max(0, int(round(start * self.rate)))
        s = self.stretch(start, end)
        for i, x in enumerate(s):
            if abs(x) >= level:
                return (a + i // self.channels) / self.rate
        return None


def read(path):
    """A FloatWav, or ValueError saying what is wrong with the file."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a RIFF WAVE file")
    pos = 12
    fmt = None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        if chunk == b"fmt ":
            fmt = data[body:body + size]
        elif chunk == b"data":
            if fmt is None or len(fmt) < 16:
                raise ValueError(f"{path}: no format chunk before the samples")
            tag, channels, rate, _, align, bits = struct.unpack("<HHIIHH", fmt[:16])
            if tag == WAVE_FORMAT_EXTENSIBLE:
                if len(fmt) < 40 or fmt[24:40] != SUBTYPE_IEEE_FLOAT:
                    raise ValueError(f"{path}: extensible, but its samples are not floats")
            elif tag != WAVE_FORMAT_IEEE_FLOAT:
                raise ValueError(f"{path}: format tag {tag:#x}, not float samples")
            if bits != 32 or channels < 1 or align != 4 * channels or rate <= 0:
                raise ValueError(f"{path}: {bits}-bit, {channels} channels, block {align}: not 32-bit floats")
            available = (len(data) - body) // align
            frames = min(available, size // align)
            samples = array.array("f")
            samples.frombytes(data[body:body + frames * align])
            if sys.byteorder != "little":
                samples.byteswap()
            return FloatWav(rate, channels, samples, size // align)
        pos = body + size + (size & 1)
    raise ValueError(f"{path}: no data chunk")


def decibels(level):
    return 20.0 * math.log10(level) if level > 0 else float("-inf")


if __name__ == "__main__":
    wav = read(sys.argv[1])
    step = float(sys.argv[2]) if len(sys.argv) > 2 else 0.05
    print(f"{wav.rate} Hz, {wav.channels} channels, {wav.seconds:.2f} s")
    t = 0.0
    while t < wav.seconds:
        peak, rms = wav.peak(t, t + step), wav.rms(t, t + step)
        print(f"{t:8.2f} s  peak {decibels(peak):7.1f} dBFS  rms {decibels(rms):7.1f} dBFS")
        t += step
