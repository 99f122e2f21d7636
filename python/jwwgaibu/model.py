"""Model: one exchange file held in the library, its entities, and the
commands that make the answer."""
from __future__ import annotations

import ctypes
import os
from collections.abc import Mapping, Sequence
from ctypes import byref, c_char_p, c_double, c_int32, c_void_p
from typing import Dict, Iterator, Optional, Tuple, Union, overload

from . import _native as n
from . import records as r
from .errors import ClosedModel, EncodingError, JwwgaibuError, OutOfRange, ReadError, WriteError
from .transform import Similarity

PathLike = Union[str, bytes, "os.PathLike[str]"]
Text = Union[str, bytes]

_ERRORS = {
    n.ERR_NULL: JwwgaibuError,
    n.ERR_RANGE: OutOfRange,
    n.ERR_UTF8: EncodingError,
    n.ERR_READ: ReadError,
    n.ERR_WRITE: WriteError,
    n.ERR_MEMORY: MemoryError,
}


def _utf8(s: Text) -> bytes:
    """A text for the library. A str holding an unpaired surrogate is passed
    as such, so that the library refuses it by name."""
    if isinstance(s, bytes):
        return s
    if not isinstance(s, str):
        raise TypeError(f"expected a str, not {type(s).__name__}")
    return s.encode("utf-8", "surrogatepass")


def _path(p: PathLike) -> Tuple[bytes, str]:
    p = os.fspath(p)
    shown = p.decode("utf-8", "replace") if isinstance(p, bytes) else p
    return _utf8(p), shown


def _losses(c: n.Losses) -> r.Losses:
    return r.Losses(int(c.count), tuple(int(c.first_lines[k]) for k in range(c.first_count)))


def _attr(a: n.Attr) -> r.Attributes:
    return r.Attributes(a.point, a.group, a.layer, a.colour, a.line_type, a.width, a.flags)


def _text_fields(t: n.TextRec) -> tuple:
    return (t.no, t.cc, t.cn, t.mw, t.mh, t.md, t.x1, t.y1, t.x2, t.y2, n.text(t.font),
            n.text(t.text))


def _record(index: int, e: n.Entity) -> r.Entity:
    k, u = e.kind, e.u
    if k == r.Line.kind:
        x = u.line
        return r.Line(index, _attr(x.attr), x.crv_no, x.x1, x.y1, x.x2, x.y2)
    if k == r.Circle.kind:
        x = u.circle
        return r.Circle(index, _attr(x.attr), x.cx, x.cy, x.cr)
    if k == r.Arc.kind:
        x = u.arc
        return r.Arc(index, _attr(x.attr), x.cx, x.cy, x.cr, x.sa, x.ea, x.he, x.ka)
    if k == r.Text.kind:
        return r.Text(index, _attr(u.text.attr), *_text_fields(u.text))
    if k == r.Point.kind:
        return r.Point(index, _attr(u.pnt.attr), u.pnt.px, u.pnt.py)
    if k == r.Mark.kind:
        x = u.mark
        return r.Mark(index, _attr(x.attr), x.px, x.py, x.bai, x.ang, x.cod)
    if k == r.Dimension.kind:
        x = u.dim
        line = r.DimLine(_attr(x.line.attr), x.line.crv_no, x.line.x1, x.line.y1, x.line.x2,
                         x.line.y2)
        return r.Dimension(index, _attr(x.attr), line,
                           r.DimText(_attr(x.text.attr), *_text_fields(x.text)))
    if k == r.Block.kind:
        x = u.block
        return r.Block(index, _attr(x.attr), x.px, x.py, n.text(x.name))
    if k == r.Solid2.kind:
        x = u.solid
        return r.Solid2(index, _attr(x.attr), x.color, x.x1, x.y1, x.x2, x.y2)
    if k == r.Solid3.kind:
        x = u.solid
        return r.Solid3(index, _attr(x.attr), x.color, x.x1, x.y1, x.x2, x.y2, x.x3, x.y3)
    if k == r.Solid4.kind:
        x = u.solid
        return r.Solid4(index, _attr(x.attr), x.color, x.x1, x.y1, x.x2, x.y2, x.x3, x.y3, x.x4,
                        x.y4)
    x = u.round_solid
    common = (index, _attr(x.attr), x.color, x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da)
    if k in (r.SolidC.kind, r.SolidE.kind):
        return r.KINDS[k](*common, x.fl)
    if k in (r.SolidO.kind, r.SolidG.kind):
        return r.KINDS[k](*common, x.ri)
    raise JwwgaibuError(f"entity {index} is of kind {k}, which this package does not know")


def _overrides(o: Union[None, r.Overrides, Mapping]) -> n.Overrides:
    if o is None:
        o = r.Overrides()
    elif isinstance(o, Mapping):
        unknown = set(o) - set(r.Overrides.__dataclass_fields__)
        if unknown:
            raise TypeError(f"no such override: {', '.join(sorted(unknown))}; the overrides "
                            f"are {', '.join(r.Overrides.__dataclass_fields__)}")
        o = r.Overrides(**o)
    c = n.Overrides()
    for name in r.Overrides.__dataclass_fields__:
        v = getattr(o, name)
        setattr(c, name, -1 if v is None else int(v))
    return c


class _Output:
    """What output and appending share: a model and its handle, and the
    setters and drawing operations, which the C interface offers for both
    (jwwgaibu_s_... for the answer, jwwgaibu_a_... for appending)."""

    _prefix = "s"

    def __init__(self, model: "Model"):
        self._model = model

    def _call(self, name: str, *args) -> None:
        self._model._call(name, *args)

    def _op(self, name: str) -> str:
        """The C function of operation `name` for this kind of output."""
        return f"jwwgaibu_{self._prefix}_{name}"

    # Attributes: each sends its line only when the value changes.
    def set_layer_group(self, group: int) -> None:
        self._call(self._op("lgrp"), group)

    def set_layer(self, layer: int) -> None:
        self._call(self._op("lay"), layer)

    def set_colour(self, colour: int, mode: int = 0) -> None:
        """Mode 1: a position in the caller's list (0 the host's current
        colour, 1 to 9, then the SXF colours); otherwise a host number."""
        self._call(self._op("col"), colour, mode)

    def set_line_type(self, line_type: int, mode: int = 0) -> None:
        self._call(self._op("ltp"), line_type, mode)

    def set_width(self, width: int) -> None:
        """Sends nothing unless the file stated a width; -1 the host's."""
        self._call(self._op("wid"), width)

    def set_text_kind(self, kind: int, width: float = 0.0, height: float = 0.0,
                      spacing: float = 0.0, colour: int = 0, mode: int = 0) -> None:
        """Kind 1 to 10 takes its sizes from the file's table; 0 gives them."""
        self._call(self._op("mjs"), kind, width, height, spacing, colour, mode)

    def set_text_option(self, option: int) -> None:
        self._call(self._op("mbs"), option)

    def set_font(self, font: Text) -> None:
        self._call(self._op("font"), _utf8(font))

    def set_point_colour(self, colour: int, mode: int = 0) -> None:
        self._call(self._op("pcol"), colour, mode)

    def set_solid_colour(self, rgb: int, g: Optional[int] = None, b: Optional[int] = None) -> None:
        """A packed RGB value, or red, green and blue 0 to 255; selects host
        colour 10 for the solids that follow."""
        if g is None and b is None:
            self._call(self._op("scol"), rgb)
        else:
            self._call(self._op("scol_rgb"), rgb, g or 0, b or 0)

    def set_flags(self, flags: int) -> None:
        """Flags z1 to z5 (bits 1, 2, 4, 8, 16) for the next entity only."""
        self._call(self._op("attr"), flags)

    # Drawing.
    def line(self, x1: float, y1: float, x2: float, y2: float) -> None:
        self._call(self._op("line"), x1, y1, x2, y2)

    def point(self, x: float, y: float) -> None:
        self._call(self._op("ten"), x, y)

    def mark(self, x: float, y: float, size: float, angle: float, code: int) -> None:
        self._call(self._op("mark"), x, y, size, angle, code)

    def circle(self, x: float, y: float, r: float) -> None:
        self._call(self._op("circle"), x, y, r)

    def arc(self, x: float, y: float, r: float, start: float, end: float,
            flatness: float = 1.0, tilt: float = 0.0) -> None:
        self._call(self._op("arc"), x, y, r, start, end, flatness, tilt)

    def text(self, x: float, y: float, text: Text, direction: Tuple[float, float] = (1.0, 0.0),
             command: int = 0) -> None:
        """A text at (x, y) along `direction` (a vector, not (0, 0));
        `command` 0 "ch" to 9 "c2"."""
        self._call(self._op("text"), command, x, y, direction[0], direction[1], _utf8(text))

    def dimension(self, x1: float, y1: float, x2: float, y2: float, tx: float, ty: float,
                  text: Text = "", direction: Tuple[float, float] = (1.0, 0.0)) -> None:
        """A dimension line and its text at (tx, ty); a blank text is the
        line's length."""
        self._call(self._op("dim"), x1, y1, x2, y2, tx, ty, direction[0], direction[1],
                   _utf8(text))

    def solid2(self, x1: float, y1: float, x2: float, y2: float) -> None:
        self._call(self._op("solid2"), x1, y1, x2, y2)

    def solid3(self, x1: float, y1: float, x2: float, y2: float, x3: float, y3: float) -> None:
        self._call(self._op("solid3"), x1, y1, x2, y2, x3, y3)

    def solid4(self, x1: float, y1: float, x2: float, y2: float, x3: float, y3: float, x4: float,
               y4: float) -> None:
        self._call(self._op("solid4"), x1, y1, x2, y2, x3, y3, x4, y4)

    def solid_c(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                code: int) -> None:
        self._call(self._op("solid_c"), x, y, r, h, ka, sa, da, code)

    def solid_d(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                code: int) -> None:
        self._call(self._op("solid_d"), x, y, r, h, ka, sa, da, code)

    def solid_o(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                ri: float) -> None:
        self._call(self._op("solid_o"), x, y, r, h, ka, sa, da, ri)

    def solid_g(self, x: float, y: float, r: float, h: float, ka: float, sa: float, da: float,
                ri: float) -> None:
        self._call(self._op("solid_g"), x, y, r, h, ka, sa, da, ri)


class Entities(Sequence):
    """The model's entities in the order they entered it (read, then
    appended), each read from the library as an immutable record when asked
    for. `len()`, indexing (negative too), slicing and iteration work as on a
    tuple; the records do not follow later changes of the model."""

    def __init__(self, model: "Model"):
        self._model = model

    def __len__(self) -> int:
        out = c_int32()
        self._model._call("jwwgaibu_entity_count", byref(out))
        return out.value

    @overload
    def __getitem__(self, i: int) -> r.Entity: ...

    @overload
    def __getitem__(self, i: slice) -> Tuple[r.Entity, ...]: ...

    def __getitem__(self, i):
        if isinstance(i, slice):
            return tuple(self[k] for k in range(*i.indices(len(self))))
        if i < 0:
            i += len(self)
        e = n.Entity()
        self._model._call("jwwgaibu_entity_get", i, byref(e))
        return _record(i, e)

    def __iter__(self) -> Iterator[r.Entity]:
        for k in range(len(self)):
            yield self[k]


class Appending(_Output):
    """Entities added by program (the library's A_ operations): they join
    the model's entities after what was read and reach the answer only
    through Model.reemit(). The setters choose the attributes of what is
    appended next; they share their state with the model's setters."""

    _prefix = "a"

    @property
    def rgb(self) -> Tuple[int, int]:
        """The RGB of the colour and of the solid colour last chosen here."""
        c, s = c_int32(), c_int32()
        self._call("jwwgaibu_a_rgb_get", byref(c), byref(s))
        return c.value, s.value


class Model(_Output):
    """One exchange with the host: what the file held, the running
    attribute state, and the answer being built. jwwgaibu.open(path) gives
    one loaded and ready for output; Model() an empty one.

    Used as a context manager it is closed (its memory freed) on leaving;
    it is not saved by itself: call save()."""

    def __init__(self) -> None:
        super().__init__(self)
        h = c_void_p()
        status = n.lib.jwwgaibu_new(byref(h))
        if status != n.OK:
            raise MemoryError("jwwgaibu: a new model could not be made")
        self._handle: Optional[int] = h.value
        self.path: Optional[str] = None
        self._raw_path = b""
        self.load_report: Optional[r.LoadReport] = None
        self.appending = Appending(self)

    # --- lifecycle ---------------------------------------------------------

    def close(self) -> None:
        """Frees the model; later calls raise ClosedModel. Safe to repeat."""
        h, self._handle = self._handle, None
        if h is not None:
            n.lib.jwwgaibu_free(h)

    def __del__(self) -> None:
        try:
            self.close()
        except Exception:  # interpreter shutdown
            pass

    def __repr__(self) -> str:
        if self._handle is None:
            return "<jwwgaibu.Model closed>"
        return f"<jwwgaibu.Model {self.path!r}: {len(self.entities)} entities>"

    def __enter__(self) -> "Model":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def _call(self, name: str, *args, path: Optional[str] = None) -> None:
        if self._handle is None:
            raise ClosedModel("jwwgaibu: the model is closed")
        try:
            status = getattr(n.lib, name)(self._handle, *args)
        except ctypes.ArgumentError as e:
            raise TypeError(f"{name}: {e}") from None
        if status != n.OK:
            message = n.text(n.lib.jwwgaibu_message(self._handle))
            raise _ERRORS.get(status, JwwgaibuError)(message, status, path)

    def load(self, path: PathLike) -> r.LoadReport:
        """Reads an exchange file into the model, adding to what it holds.
        Raises ReadError naming the file and why when it cannot be read."""
        raw, shown = _path(path)
        c = n.LoadReport()
        try:
            self._call("jwwgaibu_load", raw, byref(c), path=shown)
        except EncodingError as e:
            raise EncodingError(f"{shown}: {e}", e.code, shown) from None
        report = r.LoadReport(bool(c.found), _losses(c.unknown_lines),
                              _losses(c.undecoded_bytes), n.text(c.text),
                              _losses(c.fractional_integers))
        self.path, self.load_report, self._raw_path = shown, report, raw
        return report

    def save(self, path: Optional[PathLike] = None) -> r.SaveReport:
        """Writes the answer to `path`, by default the file loaded: UTF-8 with
        its mark when the input was, else the ANSI code page (932); "hq" when
        nothing was sent. Raises WriteError naming the file when it cannot be
        written; the file is then deleted, never left half-written."""
        if path is None:
            if self.path is None:
                raise JwwgaibuError("jwwgaibu: save() needs a path: nothing was loaded")
            raw, shown = self._raw_path, self.path
        else:
            raw, shown = _path(path)
        c = n.SaveReport()
        self._call("jwwgaibu_save", raw, byref(c), path=shown)
        return r.SaveReport(bool(c.saved), _losses(c.unwritable), n.text(c.text),
                            _losses(c.blocks_left_out))

    def reset(self) -> None:
        """Every field to its default except the RGB table (DataInit)."""
        self._call("jwwgaibu_data_init")

    # --- what the file held ------------------------------------------------

    @property
    def header(self) -> r.Header:
        c = n.Header()
        self._call("jwwgaibu_header_get", byref(c))
        return r.Header(
            bool(c.utf8), c.axis_angle, n.text(c.drawing_file), tuple(c.group_scale),
            c.sheet_width, c.sheet_height, bool(c.zusun),
            (c.area_x1, c.area_y1, c.area_x2, c.area_y2), c.cur_group, c.cur_layer,
            c.cur_colour, c.cur_line_type, c.cur_width, c.cur_text_kind, c.cur_text_width,
            c.cur_text_height, c.cur_text_spacing, c.cur_text_colour, n.text(c.cur_font),
            bool(c.width_stated), c.point_lines)

    def text_kind(self, k: int) -> r.TextKind:
        """Text kind k, 1 to 10."""
        c = n.TextKind()
        self._call("jwwgaibu_text_kind_get", k, byref(c))
        return r.TextKind(c.width, c.height, c.spacing, c.colour)

    def rgb(self, slot: int) -> int:
        """RGB slot 1 to 356, packed r + 256 g + 65536 b."""
        out = c_int32()
        self._call("jwwgaibu_rgb_get", slot, byref(out))
        return out.value

    def group(self, g: int) -> r.Layer:
        """State and name of layer group g (0 to 15)."""
        state, name = c_int32(), c_char_p()
        self._call("jwwgaibu_group_get", g, byref(state), byref(name))
        return r.Layer(state.value, n.text(name.value))

    def layer(self, g: int, layer: int) -> r.Layer:
        """State and name of a layer (group and layer 0 to 15)."""
        state, name = c_int32(), c_char_p()
        self._call("jwwgaibu_layer_get", g, layer, byref(state), byref(name))
        return r.Layer(state.value, n.text(name.value))

    @property
    def points(self) -> Dict[int, r.IndicatedPoint]:
        """The indicated points the host gave, by number (1 to 99)."""
        out: Dict[int, r.IndicatedPoint] = {}
        c = n.IndPoint()
        for k in range(1, 100):
            self._call("jwwgaibu_point_get", k, byref(c))
            if c.set:
                out[k] = r.IndicatedPoint(k, c.x, c.y, c.status)
        return out

    @property
    def entities(self) -> Entities:
        return Entities(self)

    # --- the answer -------------------------------------------------------------

    def init_output(self) -> None:
        """S_Init: every setter sends its next value. jwwgaibu.open() calls
        it after loading; call it again after loading more."""
        self._call("jwwgaibu_s_init")

    def discard_output(self) -> None:
        """Drops every line sent so far (a run given up)."""
        self._call("jwwgaibu_stop")

    def send_raw(self, line: Text) -> None:
        """One line as it is (SendMem)."""
        self._call("jwwgaibu_send_mem", _utf8(line))

    @property
    def sent(self) -> Tuple[str, ...]:
        """The lines sent so far, as save() will write them."""
        count = c_int32()
        self._call("jwwgaibu_sent_count", byref(count))
        line = c_char_p()
        entries = []
        for k in range(count.value):
            self._call("jwwgaibu_sent_get", k, byref(line))
            entries.append(n.text(line.value))
        # A text's command and its text are two entries of the buffer, and
        # one line of the file: an entry ending in '"' takes the next along.
        out, k = [], 0
        while k < len(entries):
            e = entries[k]
            if e.endswith('"') and k + 1 < len(entries):
                k += 1
                e += entries[k]
            out.append(e)
            k += 1
        return tuple(out)

    def comment(self, text: Text) -> None:
        self._call("jwwgaibu_s_comment", _utf8(text))

    def area(self) -> None:
        """The area read from the file, back again."""
        self._call("jwwgaibu_s_area")

    # Polylines.
    def polyline_start(self) -> None:
        self._call("jwwgaibu_s_pline_start")

    def polyline_end(self) -> None:
        self._call("jwwgaibu_s_pline_end")

    def polyline_add(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """One held segment, sent by polyline()."""
        self._call("jwwgaibu_s_pline_set", x1, y1, x2, y2)

    def polyline(self) -> None:
        """Sends the held segments, kept until polyline_reset()."""
        self._call("jwwgaibu_s_pline")

    def polyline_reset(self) -> None:
        self._call("jwwgaibu_s_pline_reset")

    # Re-emission and transforms.
    def reemit(self, overrides: Union[None, r.Overrides, Mapping] = None,
               polylines: bool = True, transform: Optional[Similarity] = None,
               prologue: bool = True, epilogue: bool = True) -> r.ReemissionReport:
        """Writes every held entity back in order (as S_EntAllp, or S_EntAll
        with polylines=False, which writes a polyline's lines one by one).
        `overrides` (an Overrides, or a dict such as {"colour": 7}) replaces
        those values in every entity. With `transform`, writes the entities
        mapped by it and leaves the held ones as they are. An answer has one
        prologue ("bz" when the file held it) and one epilogue (back to the
        current layer): originals and copies in one answer are
        reemit(epilogue=False) then reemit(transform=t, prologue=False)."""
        if transform is not None and not isinstance(transform, Similarity):
            raise TypeError("reemit: transform must be a jwwgaibu.transform.Similarity, not "
                            f"{type(transform).__name__}")
        how = n.Reemission(_overrides(overrides), int(polylines), int(prologue), int(epilogue))
        out = n.ReemissionReport()
        self._call("jwwgaibu_reemit", None if transform is None else byref(transform._c),
                   byref(how), byref(out))
        return r.ReemissionReport(bool(out.stopped), _losses(out.blocks_left_out),
                                  n.text(out.text))

    def transform(self, t: Similarity, index: Optional[int] = None) -> None:
        """Applies `t` to every held entity, or to entity `index` alone."""
        if not isinstance(t, Similarity):
            raise TypeError(f"expected a jwwgaibu.transform.Similarity, not {type(t).__name__}")
        if index is None:
            self._call("jwwgaibu_transform_all", byref(t._c))
        else:
            self._call("jwwgaibu_transform_entity", index, byref(t._c))
