#!/usr/bin/env python3
"""Writes the wheel of the jwwgaibu package: the package folder as the build
lays it out (Python files and the shared library), with its .dist-info.

    make_wheel.py --package DIR --version V --platform TAG --library NAME --out FILE.whl

Only the standard library is used, so it runs offline with any Python 3.
The entries are written in a fixed order with a fixed time stamp, so the
same inputs give the same bytes.
"""
import argparse
import base64
import hashlib
import os
import sys
import zipfile

STAMP = (1980, 1, 1, 0, 0, 0)

SUMMARY = "Read and write the exchange file of Jw_cad's external transforms"


def record_hash(data):
    digest = hashlib.sha256(data).digest()
    return "sha256=" + base64.urlsafe_b64encode(digest).rstrip(b"=").decode()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--package", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--platform", required=True)
    ap.add_argument("--library", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    names = sorted(n for n in os.listdir(a.package) if n.endswith(".py") or n == "py.typed")
    if a.library not in os.listdir(a.package):
        sys.exit(f"make_wheel: no {a.library} in {a.package}")
    names.append(a.library)

    info = f"jwwgaibu-{a.version}.dist-info"
    tag = f"py3-none-{a.platform}"
    metadata = (
        "Metadata-Version: 2.1\n"
        "Name: jwwgaibu\n"
        f"Version: {a.version}\n"
        f"Summary: {SUMMARY}\n"
        "License: MIT\n"
        "Requires-Python: >=3.8\n"
    )
    wheel = (
        "Wheel-Version: 1.0\n"
        "Generator: k274 make_wheel.py\n"
        "Root-Is-Purelib: false\n"
        f"Tag: {tag}\n"
    )

    entries = []
    for n in names:
        with open(os.path.join(a.package, n), "rb") as f:
            entries.append((f"jwwgaibu/{n}", f.read()))
    entries.append((f"{info}/METADATA", metadata.encode()))
    entries.append((f"{info}/WHEEL", wheel.encode()))
    record = "".join(f"{n},{record_hash(d)},{len(d)}\n" for n, d in entries)
    record += f"{info}/RECORD,,\n"
    entries.append((f"{info}/RECORD", record.encode()))

    os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
    tmp = a.out + ".part"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for n, d in entries:
            zi = zipfile.ZipInfo(n, STAMP)
            zi.compress_type = zipfile.ZIP_DEFLATED
            zi.external_attr = (0o755 if n.endswith((".so", ".dll")) else 0o644) << 16
            z.writestr(zi, d)
    os.replace(tmp, a.out)


if __name__ == "__main__":
    main()
