#!/usr/bin/env python3
"""transform.py: an external transform in Python that moves, rotates, scales
or mirrors every entity the host handed over and writes them back,
polylines kept; or, with "copy" first, writes them back as they were and a
transformed copy beside them. The same tool as the C++ example
examples/transform.

    transform.py [copy] move DX DY
    transform.py [copy] rotate DEG [CX CY]      counter-clockwise about (CX, CY)
    transform.py [copy] scale S [CX CY]         by S about (CX, CY)
    transform.py [copy] mirror [X1 Y1 X2 Y2]    in the line through the two points

An omitted centre is indicated point 1, an omitted axis the line from
indicated point 1 to point 2. A request that cannot be carried out answers
nothing ("hq"), and the host draws nothing. The host puts JWC_TEMP.TXT
beside this script; the package jwwgaibu is installed or lies beside it.
"""
import sys

import jwwgaibu
from jwwgaibu import transform

USAGE = ("usage: transform.py [copy] move DX DY | rotate DEG [CX CY] | scale S [CX CY] | "
         "mirror [X1 Y1 X2 Y2]")


class Refused(Exception):
    pass


def request(args, points):
    """The transform the command line asks for."""
    word, rest = (args[0], args[1:]) if args else ("", [])
    try:
        a = [float(s) for s in rest]
    except ValueError:
        raise Refused("a number that does not read as one")
    p1, p2 = points.get(1), points.get(2)
    if word == "move" and len(a) == 2:
        return transform.move(a[0], a[1])
    if word in ("rotate", "scale") and len(a) in (1, 3):
        if len(a) == 1 and p1 is None:
            raise Refused("no centre given and no indicated point 1")
        cx, cy = (a[1], a[2]) if len(a) == 3 else (p1.x, p1.y)
        if word == "rotate":
            return transform.rotate(a[0], cx, cy)
        if a[0] == 0:
            raise Refused("a scale of 0")
        return transform.scale(a[0], cx, cy)
    if word == "mirror" and len(a) in (0, 4):
        if not a and (p1 is None or p2 is None):
            raise Refused("no axis given and not both indicated points 1 and 2")
        x1, y1, x2, y2 = a if a else (p1.x, p1.y, p2.x, p2.y)
        if x1 == x2 and y1 == y2:
            raise Refused("an axis through one point only")
        return transform.mirror(x1, y1, x2, y2)
    raise Refused("no such request")


def main():
    args = sys.argv[1:]
    copy = args[:1] == ["copy"]
    if copy:
        args = args[1:]
    path = jwwgaibu.exchange_path(__file__)
    with jwwgaibu.open(path) as model:
        # What was not understood or not written goes to standard error.
        sys.stderr.write(model.load_report.text)
        try:
            t = request(args, model.points)
        except Refused as why:
            t = None
            sys.stderr.write(f"transform.py: {why}\n{USAGE}\n")
        if t is not None and copy:
            # One answer: the originals, then the copies, with one "bz" in
            # front and one return to the current layer at the end.
            model.reemit(epilogue=False)
            model.reemit(transform=t, prologue=False)
        elif t is not None:
            model.reemit(transform=t)
        # The report says which block references the answer lacks.
        sys.stderr.write(model.save().text)


if __name__ == "__main__":
    main()
