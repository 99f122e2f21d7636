"""Similarity transforms: moves, rotations, uniform scalings, mirrors and
their compositions, as immutable values. Apply one with Model.transform().

    t = transform.rotate(90, 10, 20).then(transform.move(5, 0))
    model.transform(t)

Angles are degrees counter-clockwise. docs/library.md tells how each kind
of entity changes."""
from __future__ import annotations

from ctypes import byref, c_double, c_int32
from typing import Tuple

from . import _native as n


class Similarity:
    """p -> factor * Q * p + offset, Q a rotation, possibly after a mirror."""

    __slots__ = ("_c",)

    def __init__(self) -> None:
        """The identity."""
        self._c = n.Similarity()
        n.lib.jwwgaibu_identity(byref(self._c))

    @classmethod
    def _made(cls, fn: str, *args: float) -> "Similarity":
        s = cls.__new__(cls)
        s._c = n.Similarity()
        getattr(n.lib, fn)(*args, byref(s._c))
        return s

    def then(self, nxt: "Similarity") -> "Similarity":
        """This transform first, then `nxt`."""
        s = Similarity.__new__(Similarity)
        s._c = n.Similarity()
        n.lib.jwwgaibu_then(byref(self._c), byref(nxt._c), byref(s._c))
        return s

    def inverse(self) -> "Similarity":
        s = Similarity.__new__(Similarity)
        s._c = n.Similarity()
        n.lib.jwwgaibu_inverse(byref(self._c), byref(s._c))
        return s

    def point(self, x: float, y: float) -> Tuple[float, float]:
        """Where (x, y) goes."""
        cx, cy = c_double(x), c_double(y)
        n.lib.jwwgaibu_map_point(byref(self._c), byref(cx), byref(cy))
        return cx.value, cy.value

    def _parts(self) -> Tuple[float, float, bool]:
        f, d, m = c_double(), c_double(), c_int32()
        n.lib.jwwgaibu_similarity_parts(byref(self._c), byref(f), byref(d), byref(m))
        return f.value, d.value, bool(m.value)

    @property
    def factor(self) -> float:
        return self._parts()[0]

    @property
    def degrees(self) -> float:
        """The rotation, applied after the mirror when mirrors is true."""
        return self._parts()[1]

    @property
    def mirrors(self) -> bool:
        return self._parts()[2]

    def __repr__(self) -> str:
        f, d, m = self._parts()
        return f"<Similarity factor={f:g} degrees={d:g} mirrors={m}>"


def identity() -> Similarity:
    return Similarity()


def move(dx: float, dy: float) -> Similarity:
    """A translation by (dx, dy)."""
    return Similarity._made("jwwgaibu_translation", dx, dy)


def rotate(degrees: float, cx: float = 0.0, cy: float = 0.0) -> Similarity:
    """Counter-clockwise about (cx, cy); multiples of 90 turn exactly."""
    return Similarity._made("jwwgaibu_rotation", degrees, cx, cy)


def scale(factor: float, cx: float = 0.0, cy: float = 0.0) -> Similarity:
    """By `factor` about (cx, cy); a negative factor turns by 180 too.
    Raises ValueError for 0, which is no similarity."""
    if factor == 0:
        raise ValueError("jwwgaibu.transform.scale: a factor of 0 is no similarity")
    return Similarity._made("jwwgaibu_scaling", factor, cx, cy)


def mirror(x1: float, y1: float, x2: float, y2: float) -> Similarity:
    """In the line through (x1, y1) and (x2, y2). Raises ValueError when the
    points coincide."""
    if x1 == x2 and y1 == y2:
        raise ValueError("jwwgaibu.transform.mirror: the axis needs two distinct points")
    return Similarity._made("jwwgaibu_mirror", x1, y1, x2, y2)
