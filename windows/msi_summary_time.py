#!/usr/bin/env python3
"""Sets the times in a Windows Installer package's summary information (its creation and last
saved times) to one given time, so that the same sources make the same package at any hour.
msitools writes the time of the build there and has no option for another.

    msi_summary_time.py PACKAGE SECONDS_SINCE_1970

The package is a compound file; the summary is the stream "\\x05SummaryInformation", a property
set whose FILETIME properties are overwritten in place, where they lie in the file."""
import struct
import sys

FREE_OR_END = 0xFFFFFFFA  # sector numbers from here up mark free space and ends of chains
SUMMARY = "\x05SummaryInformation"
FILETIME = 64


def chain(table, first):
    sectors = []
    while first < FREE_OR_END:
        sectors.append(first)
        first = table[first]
    return sectors


def main(path, seconds):
    data = bytearray(open(path, "rb").read())
    sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    mini_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
    first_directory, = struct.unpack_from("<I", data, 0x30)
    cutoff, first_mini_fat, _ = struct.unpack_from("<III", data, 0x38)
    first_difat, difat_count = struct.unpack_from("<II", data, 0x44)
    offset = lambda sector: (sector + 1) * sector_size  # noqa: E731

    fat_sectors = [s for s in struct.unpack_from("<109I", data, 0x4C) if s < FREE_OR_END]
    per_sector = sector_size // 4
    for sector in range(difat_count):
        entries = struct.unpack_from(f"<{per_sector}I", data, offset(first_difat))
        fat_sectors += [s for s in entries[:-1] if s < FREE_OR_END]
        first_difat = entries[-1]
    fat = [n for s in fat_sectors for n in struct.unpack_from(f"<{per_sector}I", data, offset(s))]
    mini_fat = [n for s in chain(fat, first_mini_fat)
                for n in struct.unpack_from(f"<{per_sector}I", data, offset(s))]

    entries = {}
    for sector in chain(fat, first_directory):
        for at in range(offset(sector), offset(sector) + sector_size, 128):
            length, = struct.unpack_from("<H", data, at + 64)
            name = data[at:at + max(length - 2, 0)].decode("utf-16-le")
            start, size = struct.unpack_from("<IQ", data, at + 116)
            entries.setdefault(name, (start, size))
    root_start, _ = entries["Root Entry"]
    start, size = entries[SUMMARY]

    # Where each byte of the stream lies in the file.
    if size < cutoff:
        mini_stream = chain(fat, root_start)
        per_big = sector_size // mini_size
        places = [offset(mini_stream[m // per_big]) + (m % per_big) * mini_size + i
                  for m in chain(mini_fat, start) for i in range(mini_size)]
    else:
        places = [offset(s) + i for s in chain(fat, start) for i in range(sector_size)]
    places = places[:size]
    stream = bytes(data[p] for p in places)

    section, = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, section)
    filetime = struct.pack("<Q", (seconds + 11644473600) * 10_000_000)
    changed = 0
    for index in range(count):
        _, at = struct.unpack_from("<II", stream, section + 8 + 8 * index)
        kind, = struct.unpack_from("<I", stream, section + at)
        if kind == FILETIME:
            for i, byte in enumerate(filetime):
                data[places[section + at + 4 + i]] = byte
            changed += 1
    if changed == 0:
        sys.exit(f"{path}: no time in its summary information")
    open(path, "wb").write(data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]))
