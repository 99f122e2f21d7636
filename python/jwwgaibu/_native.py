"""The C interface (jwwgaibu.h) through ctypes: its structures, its
functions' signatures, and the shared library found beside this file."""
from __future__ import annotations

import ctypes
import os
import sys
from ctypes import (POINTER, Structure, Union, byref, c_char_p, c_double, c_int32,
                    c_uint64, c_void_p)

c_status = c_int32

OK = 0
ERR_NULL = 1
ERR_RANGE = 2
ERR_UTF8 = 3
ERR_READ = 4
ERR_WRITE = 5
ERR_MEMORY = 6
ERR_INTERNAL = 7


class Losses(Structure):
    _fields_ = [("count", c_uint64), ("first_count", c_int32), ("first_lines", c_uint64 * 5)]


class LoadReport(Structure):
    _fields_ = [("found", c_int32), ("unknown_lines", Losses), ("undecoded_bytes", Losses),
                ("text", c_char_p), ("fractional_integers", Losses)]


class SaveReport(Structure):
    _fields_ = [("saved", c_int32), ("unwritable", Losses), ("text", c_char_p),
                ("blocks_left_out", Losses)]


class TextKind(Structure):
    _fields_ = [("width", c_double), ("height", c_double), ("spacing", c_double),
                ("colour", c_int32)]


class Header(Structure):
    _fields_ = [
        ("utf8", c_int32), ("axis_angle", c_double), ("drawing_file", c_char_p),
        ("group_scale", c_double * 16), ("sheet_width", c_double), ("sheet_height", c_double),
        ("zusun", c_int32),
        ("area_x1", c_double), ("area_y1", c_double), ("area_x2", c_double), ("area_y2", c_double),
        ("cur_group", c_int32), ("cur_layer", c_int32), ("cur_colour", c_int32),
        ("cur_line_type", c_int32), ("cur_width", c_int32), ("cur_text_kind", c_int32),
        ("cur_text_width", c_double), ("cur_text_height", c_double),
        ("cur_text_spacing", c_double), ("cur_text_colour", c_int32), ("cur_font", c_char_p),
        ("width_stated", c_int32), ("point_lines", c_int32),
    ]


class IndPoint(Structure):
    _fields_ = [("set", c_int32), ("x", c_double), ("y", c_double), ("status", c_int32)]


class Attr(Structure):
    _fields_ = [(n, c_int32) for n in
                ("point", "group", "layer", "colour", "line_type", "width", "flags")]


def _doubles(*names):
    return [(n, c_double) for n in names]


class LineRec(Structure):
    _fields_ = [("attr", Attr), ("crv_no", c_int32)] + _doubles("x1", "y1", "x2", "y2")


class CircleRec(Structure):
    _fields_ = [("attr", Attr)] + _doubles("cx", "cy", "cr")


class ArcRec(Structure):
    _fields_ = [("attr", Attr)] + _doubles("cx", "cy", "cr", "sa", "ea", "he", "ka")


class TextRec(Structure):
    _fields_ = ([("attr", Attr), ("no", c_int32), ("cc", c_int32), ("cn", c_int32)]
                + _doubles("mw", "mh", "md", "x1", "y1", "x2", "y2")
                + [("font", c_char_p), ("text", c_char_p)])


class PntRec(Structure):
    _fields_ = [("attr", Attr)] + _doubles("px", "py")


class MarkRec(Structure):
    _fields_ = [("attr", Attr)] + _doubles("px", "py", "bai", "ang") + [("cod", c_int32)]


class DimRec(Structure):
    _fields_ = [("attr", Attr), ("line", LineRec), ("text", TextRec)]


class BlockRec(Structure):
    _fields_ = [("attr", Attr)] + _doubles("px", "py") + [("name", c_char_p)]


class SolidRec(Structure):
    _fields_ = ([("attr", Attr), ("color", c_int32)]
                + _doubles("x1", "y1", "x2", "y2", "x3", "y3", "x4", "y4"))


class RoundSolidRec(Structure):
    _fields_ = ([("attr", Attr), ("color", c_int32)]
                + _doubles("cx", "cy", "cr", "he", "ka", "sa", "da")
                + [("fl", c_int32), ("ri", c_double)])


class _EntityUnion(Union):
    _fields_ = [("line", LineRec), ("circle", CircleRec), ("arc", ArcRec), ("text", TextRec),
                ("pnt", PntRec), ("mark", MarkRec), ("dim", DimRec), ("block", BlockRec),
                ("solid", SolidRec), ("round_solid", RoundSolidRec)]


class Entity(Structure):
    _fields_ = [("kind", c_int32), ("no", c_int32), ("u", _EntityUnion)]


class Overrides(Structure):
    _fields_ = [(n, c_int32) for n in ("group", "layer", "colour", "line_type", "width",
                                       "text_colour", "text_option", "solid_rgb")]


class Similarity(Structure):
    _fields_ = [("opaque", c_double * 12)]


class Reemission(Structure):
    _fields_ = [("overrides", Overrides), ("polylines", c_int32), ("prologue", c_int32),
                ("epilogue", c_int32)]


class ReemissionReport(Structure):
    _fields_ = [("stopped", c_int32), ("blocks_left_out", Losses), ("text", c_char_p)]


def library_name() -> str:
    """The file name of the shared library on this system."""
    return "jwwgaibu.dll" if sys.platform == "win32" else "libjwwgaibu.so"


def _load() -> ctypes.CDLL:
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), library_name())
    if not os.path.isfile(path):
        raise ImportError(f"jwwgaibu: the shared library {path} is missing; the package "
                          "must be installed with its library inside")
    return ctypes.CDLL(path)


lib = _load()

_M = c_void_p  # jwwgaibu_model*
_d = c_double
_i = c_int32
_s = c_char_p

_SIGNATURES = {
    "jwwgaibu_new": [POINTER(c_void_p)],
    "jwwgaibu_data_init": [_M],
    "jwwgaibu_exchange_file_path": [_M, POINTER(c_char_p)],
    "jwwgaibu_load": [_M, _s, POINTER(LoadReport)],
    "jwwgaibu_save": [_M, _s, POINTER(SaveReport)],
    "jwwgaibu_header_get": [_M, POINTER(Header)],
    "jwwgaibu_text_kind_get": [_M, _i, POINTER(TextKind)],
    "jwwgaibu_rgb_get": [_M, _i, POINTER(c_int32)],
    "jwwgaibu_group_get": [_M, _i, POINTER(c_int32), POINTER(c_char_p)],
    "jwwgaibu_layer_get": [_M, _i, _i, POINTER(c_int32), POINTER(c_char_p)],
    "jwwgaibu_point_get": [_M, _i, POINTER(IndPoint)],
    "jwwgaibu_entity_count": [_M, POINTER(c_int32)],
    "jwwgaibu_entity_get": [_M, _i, POINTER(Entity)],
    "jwwgaibu_s_init": [_M],
    "jwwgaibu_stop": [_M],
    "jwwgaibu_send_mem": [_M, _s],
    "jwwgaibu_sent_count": [_M, POINTER(c_int32)],
    "jwwgaibu_sent_get": [_M, _i, POINTER(c_char_p)],
    "jwwgaibu_s_comment": [_M, _s],
    "jwwgaibu_s_area": [_M],
    "jwwgaibu_s_lgrp": [_M, _i],
    "jwwgaibu_s_lay": [_M, _i],
    "jwwgaibu_s_col": [_M, _i, _i],
    "jwwgaibu_s_ltp": [_M, _i, _i],
    "jwwgaibu_s_wid": [_M, _i],
    "jwwgaibu_s_mjs": [_M, _i, _d, _d, _d, _i, _i],
    "jwwgaibu_s_mbs": [_M, _i],
    "jwwgaibu_s_font": [_M, _s],
    "jwwgaibu_s_pcol": [_M, _i, _i],
    "jwwgaibu_s_scol": [_M, _i],
    "jwwgaibu_s_scol_rgb": [_M, _i, _i, _i],
    "jwwgaibu_s_attr": [_M, _i],
    "jwwgaibu_s_line": [_M, _d, _d, _d, _d],
    "jwwgaibu_s_pline_start": [_M],
    "jwwgaibu_s_pline_end": [_M],
    "jwwgaibu_s_pline_set": [_M, _d, _d, _d, _d],
    "jwwgaibu_s_pline": [_M],
    "jwwgaibu_s_pline_reset": [_M],
    "jwwgaibu_s_ten": [_M, _d, _d],
    "jwwgaibu_s_mark": [_M, _d, _d, _d, _d, _i],
    "jwwgaibu_s_circle": [_M, _d, _d, _d],
    "jwwgaibu_s_arc": [_M, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_s_text": [_M, _i, _d, _d, _d, _d, _s],
    "jwwgaibu_s_dim": [_M, _d, _d, _d, _d, _d, _d, _d, _d, _s],
    "jwwgaibu_s_solid2": [_M, _d, _d, _d, _d],
    "jwwgaibu_s_solid3": [_M, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_s_solid4": [_M, _d, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_s_solid_c": [_M, _d, _d, _d, _d, _d, _d, _d, _i],
    "jwwgaibu_s_solid_d": [_M, _d, _d, _d, _d, _d, _d, _d, _i],
    "jwwgaibu_s_solid_o": [_M, _d, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_s_solid_g": [_M, _d, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_a_lgrp": [_M, _i],
    "jwwgaibu_a_lay": [_M, _i],
    "jwwgaibu_a_col": [_M, _i, _i],
    "jwwgaibu_a_ltp": [_M, _i, _i],
    "jwwgaibu_a_wid": [_M, _i],
    "jwwgaibu_a_mjs": [_M, _i, _d, _d, _d, _i, _i],
    "jwwgaibu_a_mbs": [_M, _i],
    "jwwgaibu_a_font": [_M, _s],
    "jwwgaibu_a_pcol": [_M, _i, _i],
    "jwwgaibu_a_scol": [_M, _i],
    "jwwgaibu_a_scol_rgb": [_M, _i, _i, _i],
    "jwwgaibu_a_attr": [_M, _i],
    "jwwgaibu_a_rgb_get": [_M, POINTER(c_int32), POINTER(c_int32)],
    "jwwgaibu_a_line": [_M, _d, _d, _d, _d],
    "jwwgaibu_a_ten": [_M, _d, _d],
    "jwwgaibu_a_mark": [_M, _d, _d, _d, _d, _i],
    "jwwgaibu_a_circle": [_M, _d, _d, _d],
    "jwwgaibu_a_arc": [_M, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_a_text": [_M, _i, _d, _d, _d, _d, _s],
    "jwwgaibu_a_dim": [_M, _d, _d, _d, _d, _d, _d, _d, _d, _s],
    "jwwgaibu_a_solid2": [_M, _d, _d, _d, _d],
    "jwwgaibu_a_solid3": [_M, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_a_solid4": [_M, _d, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_a_solid_c": [_M, _d, _d, _d, _d, _d, _d, _d, _i],
    "jwwgaibu_a_solid_d": [_M, _d, _d, _d, _d, _d, _d, _d, _i],
    "jwwgaibu_a_solid_o": [_M, _d, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_a_solid_g": [_M, _d, _d, _d, _d, _d, _d, _d, _d],
    "jwwgaibu_s_ent_all": [_M, POINTER(Overrides)],
    "jwwgaibu_s_ent_allp": [_M, POINTER(Overrides)],
    "jwwgaibu_identity": [POINTER(Similarity)],
    "jwwgaibu_translation": [_d, _d, POINTER(Similarity)],
    "jwwgaibu_rotation": [_d, _d, _d, POINTER(Similarity)],
    "jwwgaibu_scaling": [_d, _d, _d, POINTER(Similarity)],
    "jwwgaibu_mirror": [_d, _d, _d, _d, POINTER(Similarity)],
    "jwwgaibu_then": [POINTER(Similarity), POINTER(Similarity), POINTER(Similarity)],
    "jwwgaibu_inverse": [POINTER(Similarity), POINTER(Similarity)],
    "jwwgaibu_map_point": [POINTER(Similarity), POINTER(c_double), POINTER(c_double)],
    "jwwgaibu_similarity_parts": [POINTER(Similarity), POINTER(c_double), POINTER(c_double),
                                  POINTER(c_int32)],
    "jwwgaibu_reemit": [_M, POINTER(Similarity), POINTER(Reemission), POINTER(ReemissionReport)],
    "jwwgaibu_transform_all": [_M, POINTER(Similarity)],
    "jwwgaibu_transform_entity": [_M, _i, POINTER(Similarity)],
}

for _name, _args in _SIGNATURES.items():
    _f = getattr(lib, _name)
    _f.argtypes = _args
    _f.restype = c_status

lib.jwwgaibu_version.argtypes = []
lib.jwwgaibu_version.restype = c_char_p
lib.jwwgaibu_status_text.argtypes = [c_status]
lib.jwwgaibu_status_text.restype = c_char_p
lib.jwwgaibu_message.argtypes = [_M]
lib.jwwgaibu_message.restype = c_char_p
lib.jwwgaibu_kind_name.argtypes = [c_int32]
lib.jwwgaibu_kind_name.restype = c_char_p
lib.jwwgaibu_free.argtypes = [_M]
lib.jwwgaibu_free.restype = None


lib.jwwgaibu_struct_size.argtypes = [c_char_p]
lib.jwwgaibu_struct_size.restype = ctypes.c_size_t

# The structures above against the library's own: a copy that differs would
# read and write past the library's structs.
STRUCTS = {
    "jwwgaibu_losses": Losses, "jwwgaibu_load_report": LoadReport,
    "jwwgaibu_save_report": SaveReport, "jwwgaibu_text_kind": TextKind,
    "jwwgaibu_header": Header, "jwwgaibu_point": IndPoint, "jwwgaibu_attr": Attr,
    "jwwgaibu_line": LineRec, "jwwgaibu_circle": CircleRec, "jwwgaibu_arc": ArcRec,
    "jwwgaibu_text": TextRec, "jwwgaibu_pnt": PntRec, "jwwgaibu_mark": MarkRec,
    "jwwgaibu_dim": DimRec, "jwwgaibu_block": BlockRec, "jwwgaibu_solid": SolidRec,
    "jwwgaibu_round_solid": RoundSolidRec, "jwwgaibu_entity": Entity,
    "jwwgaibu_overrides": Overrides, "jwwgaibu_similarity": Similarity,
    "jwwgaibu_reemission": Reemission, "jwwgaibu_reemission_report": ReemissionReport,
}
lib.jwwgaibu_field_offset.argtypes = [c_char_p, c_char_p]
lib.jwwgaibu_field_offset.restype = ctypes.c_size_t


def layout_differences() -> list:
    """Where the structures here and the library's differ: none, or a
    description of each size and field offset that does not match."""
    out = []
    for name, s in STRUCTS.items():
        size = lib.jwwgaibu_struct_size(name.encode())
        if size != ctypes.sizeof(s):
            out.append(f"{name}: {ctypes.sizeof(s)} bytes here, {size} in the library")
        for field, *_ in s._fields_:
            offset = lib.jwwgaibu_field_offset(name.encode(), field.encode())
            if offset != getattr(s, field).offset:
                out.append(f"{name}.{field}: at {getattr(s, field).offset} here, "
                           f"{offset} in the library")
    return out


_differ = layout_differences()
if _differ:
    raise ImportError("jwwgaibu: the package does not fit its library: " + ", ".join(_differ))


def text(b: bytes | None) -> str:
    """A string the library handed out, as str."""
    return "" if b is None else b.decode("utf-8")


__all__ = ["lib", "byref", "text"]
