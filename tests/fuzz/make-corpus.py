#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora into tests/fuzz/corpus/<target>/.

Each target reads its input front to back (FuzzInput in FuzzWorld.h): bytes,
little-endian 32-bit words, and past the end zeros. The seeds spell out a few
typical roads through each target so that fuzzing starts deep.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def word(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(data)


def channel_key():
    for name, frequency in [("123.45", 0x2345), ("lowest", 0x1800), ("highest", 0x3697),
                            ("below", 0x1799), ("above", 0x3698), ("zero", 0),
                            ("not-bcd-cut", 0x1800A), ("exponent", 0x2E3), ("all-ones", 0xFFFFFFFF)]:
        write("ChannelKeyFuzz", name, word(frequency))


if __name__ == "__main__":
    channel_key()
