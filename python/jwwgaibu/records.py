"""Immutable records of what a model holds: one class per entity kind, with
the fields of the library's records (docs/library.md names them), and the
indicated points, header and reports."""
from __future__ import annotations

from dataclasses import dataclass, field
from typing import ClassVar, Dict, Optional, Tuple, Type


@dataclass(frozen=True)
class Attributes:
    """What every entity carries: its indicated point (0 none), layer group
    and layer (0 to 15), host colour, line type, width and flags (1 z1, 2 z2,
    4 z3, 8 z4, 16 z5)."""
    point: int = 0
    group: int = 0
    layer: int = 0
    colour: int = 0
    line_type: int = 0
    width: int = 0
    flags: int = 0


@dataclass(frozen=True)
class Entity:
    """Base of the entity records. `index` is the entity's place in the
    model's order (what Model.transform(index=...) takes); `kind` the kind
    number (1 to 15), `kind_name` its name."""
    kind: ClassVar[int] = 0
    kind_name: ClassVar[str] = ""
    index: int
    attr: Attributes


@dataclass(frozen=True)
class Line(Entity):
    """A line; `crv_no` is its polyline's number, 0 for a loose line."""
    kind: ClassVar[int] = 1
    kind_name: ClassVar[str] = "line"
    crv_no: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(frozen=True)
class Circle(Entity):
    kind: ClassVar[int] = 2
    kind_name: ClassVar[str] = "circle"
    cx: float
    cy: float
    cr: float


@dataclass(frozen=True)
class Arc(Entity):
    """An arc or elliptic arc: centre, radius `cr`, start and end angles,
    flatness `he` (1 circular) and tilt `ka`, in degrees."""
    kind: ClassVar[int] = 3
    kind_name: ClassVar[str] = "arc"
    cx: float
    cy: float
    cr: float
    sa: float
    ea: float
    he: float
    ka: float


@dataclass(frozen=True)
class Text(Entity):
    """A text at (x1, y1) running along the vector (x2, y2): `command` the
    command (0 "ch" to 9 "c2"; the library's `no`), `cc` the text option,
    `cn` the text kind (1 to 10, or explicit sizes `mw`, `mh`, `md`)."""
    kind: ClassVar[int] = 4
    kind_name: ClassVar[str] = "text"
    command: int
    cc: int
    cn: int
    mw: float
    mh: float
    md: float
    x1: float
    y1: float
    x2: float
    y2: float
    font: str
    text: str


@dataclass(frozen=True)
class Point(Entity):
    kind: ClassVar[int] = 5
    kind_name: ClassVar[str] = "point"
    px: float
    py: float


@dataclass(frozen=True)
class Mark(Entity):
    """A mark: position, size factor `bai`, angle `ang`, code `cod`."""
    kind: ClassVar[int] = 6
    kind_name: ClassVar[str] = "mark"
    px: float
    py: float
    bai: float
    ang: float
    cod: int


@dataclass(frozen=True)
class DimLine:
    """The line of a dimension, with its own attributes."""
    attr: Attributes
    crv_no: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(frozen=True)
class DimText:
    """The text of a dimension, fields as for Text."""
    attr: Attributes
    command: int
    cc: int
    cn: int
    mw: float
    mh: float
    md: float
    x1: float
    y1: float
    x2: float
    y2: float
    font: str
    text: str


@dataclass(frozen=True)
class Dimension(Entity):
    """A dimension: layer and flags from `attr`, colour, line type and width
    from `line.attr`, the text settings from `text`."""
    kind: ClassVar[int] = 7
    kind_name: ClassVar[str] = "dimension"
    line: DimLine
    text: DimText


@dataclass(frozen=True)
class Block(Entity):
    kind: ClassVar[int] = 8
    kind_name: ClassVar[str] = "block"
    px: float
    py: float
    name: str


@dataclass(frozen=True)
class Solid2(Entity):
    """A two-corner solid; `color` its RGB."""
    kind: ClassVar[int] = 9
    kind_name: ClassVar[str] = "two-point solid"
    color: int
    x1: float
    y1: float
    x2: float
    y2: float


@dataclass(frozen=True)
class Solid3(Entity):
    kind: ClassVar[int] = 10
    kind_name: ClassVar[str] = "three-point solid"
    color: int
    x1: float
    y1: float
    x2: float
    y2: float
    x3: float
    y3: float


@dataclass(frozen=True)
class Solid4(Entity):
    kind: ClassVar[int] = 11
    kind_name: ClassVar[str] = "four-point solid"
    color: int
    x1: float
    y1: float
    x2: float
    y2: float
    x3: float
    y3: float
    x4: float
    y4: float


@dataclass(frozen=True)
class _CodedRoundSolid(Entity):
    """Centre, radius, flatness, tilt, start angle, sweep `da`, code `fl`."""
    color: int
    cx: float
    cy: float
    cr: float
    he: float
    ka: float
    sa: float
    da: float
    fl: int


@dataclass(frozen=True)
class _RingSolid(Entity):
    """Centre, radius, flatness, tilt, start angle, sweep `da`, inner radius `ri`."""
    color: int
    cx: float
    cy: float
    cr: float
    he: float
    ka: float
    sa: float
    da: float
    ri: float


@dataclass(frozen=True)
class SolidC(_CodedRoundSolid):
    kind: ClassVar[int] = 12
    kind_name: ClassVar[str] = "sc solid"


@dataclass(frozen=True)
class SolidE(_CodedRoundSolid):
    kind: ClassVar[int] = 13
    kind_name: ClassVar[str] = "se solid"


@dataclass(frozen=True)
class SolidO(_RingSolid):
    kind: ClassVar[int] = 14
    kind_name: ClassVar[str] = "so solid"


@dataclass(frozen=True)
class SolidG(_RingSolid):
    kind: ClassVar[int] = 15
    kind_name: ClassVar[str] = "sg solid"


KINDS: Dict[int, Type[Entity]] = {
    c.kind: c for c in (Line, Circle, Arc, Text, Point, Mark, Dimension, Block, Solid2, Solid3,
                        Solid4, SolidC, SolidE, SolidO, SolidG)
}


@dataclass(frozen=True)
class IndicatedPoint:
    """A point the host asked the user for; `status` 0 none, 1 "-", 2 "ln",
    3 "ci", 4 "ch"."""
    number: int
    x: float
    y: float
    status: int = 0


@dataclass(frozen=True)
class TextKind:
    """One of the host's ten text kinds."""
    width: float
    height: float
    spacing: float
    colour: int


@dataclass(frozen=True)
class Header:
    """The file's header settings and the host's current attributes."""
    utf8: bool
    axis_angle: float
    drawing_file: str
    group_scale: Tuple[float, ...]
    sheet_width: float
    sheet_height: float
    zusun: bool
    area: Tuple[float, float, float, float]
    cur_group: int
    cur_layer: int
    cur_colour: int
    cur_line_type: int
    cur_width: int
    cur_text_kind: int
    cur_text_width: float
    cur_text_height: float
    cur_text_spacing: float
    cur_text_colour: int
    cur_font: str
    width_stated: bool
    point_lines: int


@dataclass(frozen=True)
class Layer:
    """State and name of a layer group or layer. A name the host wrote as a
    token of its own keeps the blank before it."""
    state: int
    name: str


@dataclass(frozen=True)
class Losses:
    """How many, and the first few lines (from 1) they were on."""
    count: int = 0
    first_lines: Tuple[int, ...] = ()


@dataclass(frozen=True)
class LoadReport:
    """What loading could not take in; `text` says it in English lines.
    `fractional_integers`: numbers with a fraction or an exponent in a field
    that takes an integer, where they read as 0."""
    found: bool
    unknown_lines: Losses = field(default_factory=Losses)
    undecoded_bytes: Losses = field(default_factory=Losses)
    text: str = ""
    fractional_integers: Losses = field(default_factory=Losses)


@dataclass(frozen=True)
class SaveReport:
    """What saving could not write: characters the encoding lacks, and the
    held block references the answer lacks (re-emission writes none; the
    host erases them with the rest unless the batch file asks "#ht1")."""
    saved: bool
    unwritable: Losses = field(default_factory=Losses)
    text: str = ""
    blocks_left_out: Losses = field(default_factory=Losses)


@dataclass(frozen=True)
class ReemissionReport:
    """What one re-emission did not write: `stopped` when Esc stopped it
    (the answer so far was thrown away), the block references left out."""
    stopped: bool
    blocks_left_out: Losses = field(default_factory=Losses)
    text: str = ""


@dataclass(frozen=True)
class Overrides:
    """Values re-emission writes in place of every entity's own; None keeps
    each entity's own."""
    group: Optional[int] = None
    layer: Optional[int] = None
    colour: Optional[int] = None
    line_type: Optional[int] = None
    width: Optional[int] = None
    text_colour: Optional[int] = None
    text_option: Optional[int] = None
    solid_rgb: Optional[int] = None
