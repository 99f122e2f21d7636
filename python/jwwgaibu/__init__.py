"""jwwgaibu: read and write the exchange file JWC_TEMP.TXT of Jw_cad's
external transforms, in Python.

    import jwwgaibu
    from jwwgaibu import transform

    with jwwgaibu.open(jwwgaibu.exchange_path(__file__)) as model:
        p1 = model.points[1]
        model.transform(transform.rotate(90, p1.x, p1.y))
        model.reemit()
        model.save()

The package is pure Python over the library's C interface (ctypes); the
shared library lies beside this file. docs/python.md is the guide.
"""
from __future__ import annotations

import os
from typing import Union

from . import _native
from . import transform
from .errors import (ClosedModel, EncodingError, JwwgaibuError, OutOfRange, ReadError,
                     WriteError)
from .model import Appending, Entities, Model
from .records import (KINDS, Arc, Attributes, Block, Circle, Dimension, DimLine, DimText, Entity,
                      Header, IndicatedPoint, Layer, Line, LoadReport, Losses, Mark, Overrides,
                      Point, ReemissionReport, SaveReport, Solid2, Solid3, Solid4, SolidC, SolidE,
                      SolidG, SolidO, Text, TextKind)
from .transform import Similarity

__version__: str = _native.text(_native.lib.jwwgaibu_version())

EXCHANGE_FILE = "JWC_TEMP.TXT"

# The `mode` of the colour, line-type and text-kind setters; 0 and 1 mean the same.
HOST_NUMBER = 0
LIST_POSITION = 1
# The `command` of text(), by the command word it sends; 0 to 9 mean the same.
TEXT_CH, TEXT_CV, TEXT_CS, TEXT_CR, TEXT_CO, TEXT_CP, TEXT_CT, TEXT_CK, TEXT_CZ, TEXT_C2 = range(10)


def version() -> str:
    """The library's release, e.g. "1.0.0"."""
    return __version__


def exchange_path(beside: Union[str, "os.PathLike[str]"]) -> str:
    """The exchange file the host writes beside a tool: JWC_TEMP.TXT in the
    folder of `beside` (a script's __file__, or a folder)."""
    beside = os.path.abspath(os.fspath(beside))
    folder = beside if os.path.isdir(beside) else os.path.dirname(beside)
    return os.path.join(folder, EXCHANGE_FILE)


def open(path: Union[str, bytes, "os.PathLike[str]"]) -> Model:  # noqa: A001 - the expected name
    """A model loaded from the exchange file `path`, ready for output
    (init_output() done). Use it in a `with` block. Raises ReadError naming
    the file and the cause when it cannot be read."""
    model = Model()
    try:
        model.load(path)
        model.init_output()
    except BaseException:
        model.close()
        raise
    return model


__all__ = [
    "open", "exchange_path", "version", "Model", "Entities", "Appending", "transform",
    "Similarity", "JwwgaibuError", "ReadError", "WriteError", "EncodingError", "OutOfRange",
    "ClosedModel", "Attributes", "Entity", "Line", "Circle", "Arc", "Text", "Point", "Mark",
    "Dimension", "DimLine", "DimText", "Block", "Solid2", "Solid3", "Solid4", "SolidC", "SolidE",
    "SolidO", "SolidG", "KINDS", "IndicatedPoint", "Header", "TextKind", "Layer", "Losses",
    "LoadReport", "SaveReport", "ReemissionReport", "Overrides", "EXCHANGE_FILE", "HOST_NUMBER",
    "LIST_POSITION", "TEXT_CH", "TEXT_CV", "TEXT_CS", "TEXT_CR", "TEXT_CO", "TEXT_CP", "TEXT_CT",
    "TEXT_CK", "TEXT_CZ", "TEXT_C2",
]
