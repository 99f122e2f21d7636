"""A round trip through save and load, and the transform example's answers
rebuilt in Python byte for byte."""
import dataclasses
import shutil

import pytest

import jwwgaibu
from jwwgaibu import transform


def test_reemitted_entities_read_back_equal(tmp_path, every_kind):
    """Every entity but block references, which re-emission does not write."""
    f = tmp_path / "JWC_TEMP.TXT"
    shutil.copy(every_kind, f)
    with jwwgaibu.open(f) as m:
        before = list(m.entities)
        m.reemit()
        m.save()
    with jwwgaibu.open(f) as back:
        after = list(back.entities)
    # Polylines are written after the rest: compare without the order. The
    # sizes of text kinds 1 to 10 come from the reading file's table, which
    # an answer does not hold.
    def key(e):
        text = e.text if isinstance(e, jwwgaibu.Dimension) else e
        if isinstance(text, (jwwgaibu.Text, jwwgaibu.DimText)) and 1 <= text.cn <= 10:
            text = dataclasses.replace(text, mw=0, mh=0, md=0)
            e = dataclasses.replace(e, text=text) if isinstance(e, jwwgaibu.Dimension) else text
        return type(e).__name__, dataclasses.astuple(e)[1:]
    kept = [e for e in before if not isinstance(e, jwwgaibu.Block)]
    assert len(kept) == 23
    assert sorted(map(key, kept)) == sorted(map(key, after))


def test_appended_entities_survive_the_round_trip(tmp_path):
    f = tmp_path / "JWC_TEMP.TXT"
    with jwwgaibu.Model() as m:
        m.init_output()
        m.appending.set_layer_group(4)
        m.appending.arc(1, 2, 3, 10, 80, 0.5, 20)
        m.appending.mark(1, 1, 2, 30, 5)
        m.reemit()
        m.save(f)
    with jwwgaibu.open(f) as back:
        arc, mark = back.entities
        assert (arc.cx, arc.cr, arc.sa, arc.ea, arc.he, arc.ka) == (1, 3, 10, 80, 0.5, 20)
        assert arc.attr.group == 4
        assert (mark.bai, mark.ang, mark.cod) == (2, 30, 5)


# The C++ example's cases (tests/examples/cases.txt), done through the package.
CASES = [
    ("transform_move", transform.move(10, -5)),
    ("transform_rotate", transform.rotate(90, 10, 20)),
    ("transform_rotate_about_point_1", transform.rotate(30, 0, 0)),
    ("transform_scale", transform.scale(2, 5, 5)),
    ("transform_scale_about_point_1", transform.scale(-0.5, 0, 0)),
    ("transform_mirror", transform.mirror(0, 0, 1, 1)),
    ("transform_mirror_in_points_1_2", transform.mirror(0, 0, 100, 50)),
]


@pytest.mark.parametrize("name, t", CASES, ids=[c[0] for c in CASES])
def test_same_answer_as_the_cpp_example(tmp_path, every_kind, expected, name, t):
    f = tmp_path / "JWC_TEMP.TXT"
    shutil.copy(every_kind, f)
    with jwwgaibu.open(f) as m:
        m.transform(t)
        m.reemit()
        m.save()
    assert f.read_bytes() == expected(name)
