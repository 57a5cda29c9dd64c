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


# A failing call's result byte: 160 + n picks failure n of NextCallResult.
FAIL_FILE_NOT_FOUND = bytes([162])
FAIL_MORE_DATA = bytes([163])
SUCCEED = bytes([0])

STANDARD_VALUES = [b"10.1.2.3", b"8767", b"pilot", b"Sesame4711", b"KES123", b"Lobby", b"Kanal0815"]


def registry_read(text, shape=0, result=SUCCEED):
    """One scripted RegQueryValueExA: shape bits 0 no type stored, 1-2 type
    (0 REG_SZ, 1 REG_DWORD, 2 zero), 3 no terminator, 4-6 count mode
    (0 the bytes' size, 3 zero, 4 sixty-four, 5 size + 1)."""
    assert len(text) <= 72
    return bytes([shape]) + result + bytes([len(text)]) + text


def channel_entry(values=STANDARD_VALUES, failing=None, failure=FAIL_FILE_NOT_FOUND, shapes=None):
    data = b""
    for slot, text in enumerate(values):
        shape = (shapes or {}).get(slot, 0)
        data += registry_read(text, shape, failure if slot == failing else SUCCEED)
    return data


def channel_config():
    target = "ChannelConfigFuzz"
    write(target, "complete", b"\x00" + channel_entry())
    write(target, "no-entry", b"\x02" + channel_entry())
    write(target, "own-key", b"\x04" + bytes([6]) + b"118.00" + channel_entry())
    write(target, "no-port", b"\x00" + channel_entry(failing=1))
    write(target, "login-name-corrupt", b"\x00" + channel_entry(failing=2, shapes={2: 0x02}))
    write(target, "password-too-long", b"\x00" + channel_entry(failing=3, failure=FAIL_MORE_DATA))
    unterminated = list(STANDARD_VALUES)
    unterminated[0] = b"1" * 64
    write(target, "unterminated-64", b"\x00" + channel_entry(unterminated, shapes={0: 0x08}))
    write(target, "empty-counts", b"\x00" + channel_entry(shapes={2: 0x30, 5: 0x30}))
    long_port = list(STANDARD_VALUES)
    long_port[1] = b"9" * 40
    long_port[0] = b"8" * 30
    write(target, "address-too-long", b"\x00" + channel_entry(long_port))


FAIL_5 = bytes([164])


def scan_limit(limit):
    return bytes([limit + 6])


def channel_record(name32=b"x" * 32, mode=3, result=SUCCEED):
    """One tsrGetChannelInfoByID: 20 leading bytes, 32 name bytes, then the
    mode (0 the wanted name, 2 it without its last byte, 3 the 32 bytes as
    they are)."""
    if result != SUCCEED:
        return result
    assert len(name32) == 32
    return result + bytes(20) + name32 + bytes([mode])


def switch_setup(limit=30, name=b"Lobby", password=b"Kanal0815", missing=0):
    return scan_limit(limit) + bytes([len(name)]) + name + bytes([len(password)]) + password + bytes([missing])


def channel_switch():
    target = "ChannelSwitchFuzz"
    other = channel_record()
    match = channel_record(mode=0)
    write(target, "found-at-3", switch_setup() + other + other + match + SUCCEED)
    write(target, "id-2-fails", switch_setup() + other + FAIL_5 * 5 + other * 3 + match + SUCCEED)
    write(target, "no-match", switch_setup(limit=3) + other * 3)
    write(target, "switch-fails", switch_setup() + match + FAIL_5 * 5)
    write(target, "case-differs", switch_setup(limit=2) + channel_record(b"lobby" + bytes(27)) + other)
    write(target, "limit-zero", switch_setup(limit=0))
    write(target, "limit-negative", switch_setup(limit=-3))
    write(target, "empty-name", switch_setup(name=b""))
    write(target, "no-channel-query", switch_setup(missing=201))


def tuning_run(frequency=None, entry=0, failing=None, library=0, scribble=b"", limit=30):
    data = b"\x00" if frequency is None else bytes([200]) + word(frequency)
    data += bytes([entry]) + channel_entry(failing=failing)
    data += bytes([library])
    if library < 240:
        data += bytes([200, len(scribble) - 1]) + scribble if scribble else b"\x00"
    return data + bytes([limit - 1])


def tuner_status():
    target = "TunerStatusFuzz"
    match = channel_record(mode=0)
    connected = SUCCEED + SUCCEED   # tsrConnect, then the server check
    write(target, "connected", tuning_run() + connected + match + SUCCEED)
    write(target, "refused-frequency", tuning_run(frequency=0x3698))
    write(target, "no-entry", tuning_run(entry=7))
    write(target, "no-callsign", tuning_run(failing=4))
    write(target, "no-library", tuning_run(library=250))
    write(target, "no-server-info", tuning_run(library=206))
    write(target, "check-fails", tuning_run() + SUCCEED + FAIL_5 * 5)
    write(target, "switch-fails", tuning_run() + connected + match + FAIL_5 * 5)
    write(target, "long-diagnostic", tuning_run(scribble=b"L" * 255) + SUCCEED + FAIL_5 * 5)


def table_file():
    block = ("# Kestrune channel table\n\n[123.45]  # Tower\nIpAddress = voice.example.org\nPort = 8767\n"
             "LoginName = pilot\nPassword = \"********\"\nCallSign = Ren\u00e9\nChannelName = \" Lobby \"\n"
             "ChannelPassword =\n")
    write("TableFileFuzz", "ascii", block.replace("Ren\u00e9", "KST").encode("ascii"))
    write("TableFileFuzz", "utf8", block.encode("utf-8"))
    write("TableFileFuzz", "utf8-mark", b"\xef\xbb\xbf" + block.replace("\n", "\r\n").encode("utf-8"))
    write("TableFileFuzz", "utf16le", b"\xff\xfe" + block.encode("utf-16-le"))
    write("TableFileFuzz", "utf16be", b"\xfe\xff" + block.encode("utf-16-be"))
    write("TableFileFuzz", "ansi", block.encode("cp1252"))
    write("TableFileFuzz", "ansi-euro", block.replace("Ren\u00e9", "KST \u20ac").encode("cp1252"))
    write("TableFileFuzz", "faults", b"Port = 1\n[123.45\n[124.00] x\nServer = a\n[124.00]\nPort = 1\nPort = 2\n")


if __name__ == "__main__":
    channel_key()
    channel_config()
    channel_switch()
    tuner_status()
    table_file()
