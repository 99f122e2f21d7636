#!/usr/bin/env python3
"""Makes the expected answers of the transform example, independently of the
library's transform code: the geometry of every drawing line is worked out
here with complex numbers, and only the order of the lines (attribute lines,
polylines after the rest) is taken from SKELETON, the answer of
`transform move 0 0` on the same input, which re-emits every entity as it was.

    expected_transforms.py INPUT SKELETON OUT REQUEST...

REQUEST is what the example takes: move DX DY | rotate DEG [CX CY] |
scale S [CX CY] | mirror [X1 Y1 X2 Y2]. Run once per case; the output is
checked in as tests/examples/expected/NAME.txt.

With "copy" in front of REQUEST, SKELETON is the answer of `transform copy
move 0 0`, which holds every drawing line twice: the first half (the
originals) stays as it is, the second (the copies) is transformed.
"""
import cmath
import math
import sys
from decimal import ROUND_HALF_UP, Decimal


def text(v):
    """A number as the exchange file writes it: 15 significant digits, a tie
    away from zero, no trailing zeros, fixed form for exponents -3 to 15."""
    if v == 0:
        return "0"
    d = Decimal(v)
    sign = "-" if d < 0 else ""
    d = abs(d)
    e = d.adjusted() + 1  # value = 0.d1d2... x 10^e
    q = d.quantize(Decimal(1).scaleb(e - 15), rounding=ROUND_HALF_UP)
    if q.adjusted() + 1 != e:
        e += 1
        q = d.quantize(Decimal(1).scaleb(e - 15), rounding=ROUND_HALF_UP)
    digits = str(q.scaleb(15 - e).to_integral_value()).rstrip("0")
    if -3 <= e <= 15:
        if e <= 0:
            return sign + "0." + "0" * (-e) + digits
        whole = digits[:e].ljust(e, "0")
        rest = digits[e:]
        return sign + whole + ("." + rest if rest else "")
    mant = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return sign + mant + "E" + str(e - 1)


class Sim:
    """z -> a z + b, or a conj(z) + b for a mirror; `deg` the turn of angles."""

    def __init__(self, a=1, b=0, mirror=False, deg=0.0, factor=None):
        self.a, self.b, self.mirror, self.deg = complex(a), complex(b), mirror, deg
        self.s = abs(self.a) if factor is None else factor

    def point(self, x, y):
        z = complex(x, y)
        w = self.a * (z.conjugate() if self.mirror else z) + self.b
        return w.real, w.imag

    def direction(self, x, y):
        z = complex(x, y)
        w = self.a / self.s * (z.conjugate() if self.mirror else z)
        return w.real, w.imag

    def factor(self):
        return self.s

    def angle(self, t):
        return self.deg - t if self.mirror else self.deg + t


def unit(deg):
    r = math.remainder(deg, 360.0)
    exact = {0.0: 1, 90.0: 1j, 180.0: -1, -180.0: -1, -90.0: -1j}
    return exact.get(r, cmath.exp(1j * math.radians(r)))


def request(words, ip):
    w, n = words[0], [float(x) for x in words[1:]]
    if w == "move":
        return Sim(1, complex(n[0], n[1]))
    if w in ("rotate", "scale"):
        c = complex(n[1], n[2]) if len(n) == 3 else complex(*ip[1])
        if w == "rotate":
            a, deg = unit(n[0]), n[0]
        else:
            a, deg = (n[0], 0.0) if n[0] > 0 else (n[0], 180.0)
        return Sim(a, c - a * c, False, deg)
    if w == "mirror":
        p, q = (complex(n[0], n[1]), complex(n[2], n[3])) if n else (complex(*ip[1]), complex(*ip[2]))
        d = q - p
        a = d * d / (d.real**2 + d.imag**2)  # the square of the axis' unit direction
        axis = math.degrees(math.atan2(d.imag, d.real))
        deg = math.remainder(2 * axis, 360.0)
        if deg == -180.0:
            deg = 180.0
        return Sim(a, p - a * p.conjugate(), True, deg, 1.0)
    raise SystemExit("unknown request " + w)


def turn_arc(t, he, ka, sa, ea):
    if he == 1:
        if t.mirror:
            return -ka, t.deg - ea, t.deg - sa
        return ka, t.deg + sa, t.deg + ea
    return t.angle(ka), (-ea if t.mirror else sa), (-sa if t.mirror else ea)


def dim_text(st, before, after):
    if st == text(before):
        return text(after)
    body = st[1:] if st.startswith("-") else st
    if body.replace(".", "", 1).isdigit():
        decimals = len(body.split(".")[1]) if "." in body else 0
        if abs(float(st) - before) <= 0.5 * 10**-decimals * (1 + 1e-9):
            return f"{after:.{decimals}f}"
    return st


def main():
    src, skeleton, out = sys.argv[1:4]
    inp = open(src, encoding="utf-8-sig").read().splitlines()
    ip, kinds = {}, {}
    for line in inp:
        f = line.split()
        if f and f[0].startswith("hp") and f[0][2:].isdigit():
            ip[int(f[0][2:])] = (float(f[1]), float(f[2]))
        for k, key in enumerate(("hcw", "hch", "hcd", "hcc")):
            if f and f[0] == key:
                for i, v in enumerate(f[1:11], start=1):
                    kinds.setdefault(i, [0, 0, 0, 0])[k] = float(v)
    words = sys.argv[4:]
    copy = words[0] == "copy"
    t = request(words[1:] if copy else words, ip)
    s = t.factor()
    nums = lambda fields: [float(x) for x in fields]
    res = []
    dim_line = None
    after_msg = False
    skel = open(skeleton, encoding="utf-8-sig", newline="").read().split("\r\n")[:-1]
    texts = ("ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2")

    def drawing(f):
        if len(f) == 4 and f[0] not in ("ci", "pt", "sl"):
            return True
        return f[0] in ("ci", "pt", "sl", "sc", "se", "so", "sg") + texts

    originals = sum(drawing(x.split(" ")) for x in skel) // 2 if copy else 0
    drawn = 0
    for line in skel:
        f = line.split(" ")
        key = f[0]
        if drawn < originals:
            drawn += drawing(f)
            res.append(line)
            continue
        if len(f) == 4 and key not in ("ci", "pt", "sl"):  # a line, or a dimension's line
            x1, y1, x2, y2 = nums(f)
            p, q = t.point(x1, y1), t.point(x2, y2)
            if after_msg:
                dim_line = (math.dist((x1, y1), (x2, y2)), math.dist(p, q))
            line = " ".join(text(v) for v in (*p, *q))
        elif key == "ci":
            v = nums(f[1:])
            c = t.point(v[0], v[1])
            v[0], v[1], v[2] = c[0], c[1], v[2] * s
            if len(v) == 7:
                v[6], v[3], v[4] = turn_arc(t, v[5], v[6], v[3], v[4])
            line = "ci " + " ".join(text(x) for x in v)
        elif key in ("ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"):
            head, st = line.split('"', 1)
            v = nums(head.split()[1:])
            p, d = t.point(v[0], v[1]), t.direction(v[2], v[3])
            if key == "cs" and dim_line:
                st = dim_text(st, *dim_line)
            line = key + " " + " ".join(text(x) for x in (*p, *d)) + ' "' + st
            dim_line = None
        elif key == "pt":
            v = nums(f[1:])
            v[0], v[1] = t.point(v[0], v[1])
            if len(v) == 5:
                v[3] = t.angle(v[3])
                line = "pt " + " ".join(text(x) for x in v[:4]) + " " + f[5]
            else:
                line = "pt " + " ".join(text(x) for x in v)
        elif key == "sl":
            v = nums(f[1:])
            pts = [t.point(v[i], v[i + 1]) for i in range(0, len(v), 2)]
            line = "sl " + " ".join(text(c) for p in pts for c in p)
        elif key in ("sc", "se", "so", "sg"):
            v = nums(f[1:])
            cx, cy = t.point(v[0], v[1])
            he, ka, sa, da = v[3], v[4], v[5], v[6]
            ka, sa, _ = turn_arc(t, he, ka, sa, sa + da)
            last = f[8] if key in ("sc", "se") else text(v[7] * s)
            line = key + " " + " ".join(text(x) for x in (cx, cy, v[2] * s, he, ka, sa, da)) + " " + last
        elif key.startswith("cn") and s != 1 and key[2:].isdigit() and 1 <= int(key[2:]) <= 10:
            w, h, d, c = kinds[int(key[2:])]
            line = "cn0 " + " ".join(text(x) for x in (w * s, h * s, d * s, c))
        elif key == "cn0" and s != 1:
            v = nums(f[1:])
            line = "cn0 " + " ".join(text(x) for x in (v[0] * s, v[1] * s, v[2] * s, v[3]))
        after_msg = key == "msg" or (after_msg and len(f) != 4)
        res.append(line)
    with open(out, "w", encoding="utf-8-sig", newline="") as o:
        o.write("".join(x + "\r\n" for x in res))


main()
