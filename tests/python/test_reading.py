"""Reading: the header, points, layers and one record of every kind, as
immutable records with their fields."""
import ctypes
import dataclasses

import pytest

import jwwgaibu
from jwwgaibu import Attributes


def test_every_kind_in_file_order(every_kind):
    with jwwgaibu.open(every_kind) as m:
        kinds = [type(e).__name__ for e in m.entities]
        assert kinds == ["Line"] * 4 + ["Circle", "Arc", "Arc", "Text", "Text", "Point", "Mark",
                                        "Dimension", "Dimension", "Block", "Solid2", "Solid3",
                                        "Solid4", "SolidC", "SolidE", "SolidO", "SolidG",
                                        "SolidO", "Line", "Line"]
        assert [e.index for e in m.entities] == list(range(24))
        assert {type(e).kind for e in m.entities} == set(range(1, 16))


@pytest.mark.parametrize("index, want", [
    (1, jwwgaibu.Line(1, Attributes(0, 1, 2, 2, 1, 3, 0), 1, 0.0, 0.0, 50.0, 0.0)),
    (4, jwwgaibu.Circle(4, Attributes(0, 1, 2, 3, 1, 3, 0), 20.0, 20.0, 5.0)),
    (6, jwwgaibu.Arc(6, Attributes(0, 1, 2, 3, 1, 3, 0), 80, 20, 10, 30, 120, 0.5, 15)),
    (8, jwwgaibu.Text(8, Attributes(0, 1, 2, 4, 1, 3, 0), 0, 0, 0, 2, 3, 0.5, 0, 80, 0.8, 0.6,
                      "<ＭＳ ゴシック>", "斜め")),
    (10, jwwgaibu.Mark(10, Attributes(0, 1, 2, 4, 1, 3, 0), 7, 7, 2, 45, 3)),
    (13, jwwgaibu.Block(13, Attributes(0, 1, 3, 3, 2, 3, 0), 10, 10, "part")),
    (15, jwwgaibu.Solid3(15, Attributes(0, 1, 3, 10, 2, 3, 0), 0xFF0000, 0, 0, 10, 0, 5, 8)),
    (18, jwwgaibu.SolidE(18, Attributes(0, 1, 3, 10, 2, 3, 0), 255, 40, 30, 4, 1, 0, 0, 360, 0)),
    (21, jwwgaibu.SolidO(21, Attributes(0, 1, 3, 7, 2, 3, 0), 255, 50, 60, 6, 0.5, 10, 20, 90,
                         3)),
])
def test_records(every_kind, index, want):
    with jwwgaibu.open(every_kind) as m:
        assert m.entities[index] == want


def test_text_flags_and_dimension_parts(every_kind):
    with jwwgaibu.open(every_kind) as m:
        text = m.entities[7]
        assert (text.text, text.command, text.cn, text.attr.flags) == ("窓 A", 2, 2, 1)
        dim = m.entities[11]
        assert (dim.line.x1, dim.line.y1, dim.line.x2) == (0, -10, 100)
        assert (dim.text.text, dim.text.x1, dim.text.attr.colour) == ("100", 50, 4)
        assert dim.attr.layer == 3 and dim.line.attr.line_type == 2


def test_records_are_immutable_and_detached(every_kind):
    with jwwgaibu.open(every_kind) as m:
        line = m.entities[0]
        with pytest.raises(dataclasses.FrozenInstanceError):
            line.x1 = 5
        m.transform(jwwgaibu.transform.move(1, 0))
        assert line.x1 == 0 and m.entities[0].x1 == 1


def test_sequence_behaviour(every_kind):
    with jwwgaibu.open(every_kind) as m:
        es = m.entities
        assert len(es) == 24
        assert es[-1] == es[23] and es[-1].index == 23
        assert [e.index for e in es[2:5]] == [2, 3, 4]
        with pytest.raises(IndexError):
            es[24]
        with pytest.raises(IndexError):
            es[-25]


def test_header_points_layers(every_kind):
    with jwwgaibu.open(every_kind) as m:
        h = m.header
        assert h.utf8 and h.drawing_file == r"C:\jww\work\sample.jww"
        assert (h.sheet_width, h.sheet_height) == (420, 297)
        assert (h.cur_group, h.cur_layer, h.cur_colour, h.cur_width) == (1, 2, 2, 3)
        assert h.width_stated and h.point_lines == 2
        assert h.group_scale == (1.0,) * 16
        assert sorted(m.points) == [1, 2]
        assert (m.points[2].x, m.points[2].y) == (100, 50)
        assert m.text_kind(10) == jwwgaibu.TextKind(10, 10, 0, 1)
        assert m.text_kind(1).width == 2
        assert isinstance(m.layer(1, 2).name, str)
        assert m.rgb(1) == m.rgb(1)


def test_code_page_932_input(tmp_path):
    f = tmp_path / "in.txt"
    f.write_bytes("lg2\r\nly3\r\nhp1 1 2\r\nch 0 0 1 0 \"線です\r\nこれは何でもない\r\n".encode("cp932"))
    with jwwgaibu.open(f) as m:
        assert not m.header.utf8
        assert m.entities[0].text == "線です"
        assert m.load_report.unknown_lines.count == 1
        assert m.load_report.fractional_integers.count == 0
        assert m.load_report.unknown_lines.first_lines == (5,)
        assert "5" in m.load_report.text


def test_fractional_integers_are_reported(tmp_path):
    f = tmp_path / "in.txt"
    f.write_bytes(b"lc4.0\r\npt 1 1 2 0 3.5\r\n0 0 1 1\r\n")
    with jwwgaibu.open(f) as m:
        assert m.load_report.fractional_integers.count == 2
        assert m.load_report.fractional_integers.first_lines == (1, 2)
        assert m.entities[1].attr.colour == 0


def test_an_empty_model():
    with jwwgaibu.Model() as m:
        assert len(m.entities) == 0 and m.points == {}
        assert m.header.cur_colour == 1


def test_structures_fit_the_library():
    from jwwgaibu import _native
    assert _native.layout_differences() == []
    assert _native.lib.jwwgaibu_struct_size(b"jwwgaibu_nothing") == 0
    assert _native.lib.jwwgaibu_field_offset(b"jwwgaibu_line", b"x1") == _native.LineRec.x1.offset
    assert _native.lib.jwwgaibu_field_offset(b"jwwgaibu_line", b"nothing") == ctypes.c_size_t(-1).value
