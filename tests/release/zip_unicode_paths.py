"""Reads the Windows ZIP with python's zipfile as Explorer reads it, the names in CP866, and
checks the Info-ZIP Unicode Path field (0x7075) of every Cyrillic name, in the central
directory and in the local header: version 1, the CRC-32 of the stored name bytes, and the
UTF-8 spelling of that very name. ASCII names need none.

Usage: python3 zip_unicode_paths.py ARCHIVE.zip NAME...   (NAME: every entry expected, in UTF-8)
"""

import struct
import sys
import zipfile
import zlib

UNICODE_PATH = 0x7075
LOCAL_HEADER = struct.Struct("<4s5H3I2H")


def extra_fields(extra):
    fields, at = [], 0
    while at + 4 <= len(extra):
        kind, size = struct.unpack_from("<HH", extra, at)
        fields.append((kind, extra[at + 4:at + 4 + size]))
        at += 4 + size
    if at != len(extra):
        fields.append(("broken", extra[at:]))
    return fields


def local_extra(archive, info):
    header = LOCAL_HEADER.unpack_from(archive, info.header_offset)
    name_length, extra_length = header[9], header[10]
    start = info.header_offset + LOCAL_HEADER.size + name_length
    return archive[start:start + extra_length]


def check(path, expected):
    problems = []
    with open(path, "rb") as given:
        archive = given.read()
    with zipfile.ZipFile(path, metadata_encoding="cp866") as zip_file:
        infos = zip_file.infolist()
        names = sorted(info.filename for info in infos)
        if names != sorted(expected):
            problems.append(f"the names read as CP866 are {names}, expected {sorted(expected)}")
        for info in infos:
            stored = info.filename.encode("cp866")
            for where, extra in (("central directory", info.extra),
                                 ("local header", local_extra(archive, info))):
                fields = [body for kind, body in extra_fields(extra) if kind == UNICODE_PATH]
                if info.filename.isascii():
                    continue
                if len(fields) != 1:
                    problems.append(
                        f"{info.filename}: {len(fields)} Unicode Path fields in the {where}")
                    continue
                version, crc = struct.unpack_from("<BI", fields[0])
                utf8 = fields[0][5:]
                if version != 1:
                    problems.append(
                        f"{info.filename}: Unicode Path version {version} in the {where}")
                if crc != zlib.crc32(stored):
                    problems.append(f"{info.filename}: the {where}'s Unicode Path CRC {crc:08x} is not"
                                    f" that of the stored name, {zlib.crc32(stored):08x}")
                if utf8 != info.filename.encode("utf-8"):
                    problems.append(f"{info.filename}: the {where}'s Unicode Path holds {utf8!r}")
    for problem in problems:
        print(f"FAIL: {problem}")
    return not problems


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: zip_unicode_paths.py ARCHIVE.zip NAME...")
    sys.exit(0 if check(sys.argv[1], sys.argv[2:]) else 1)
