"""Similarity transforms as values, and applied to one entity or all."""
import math

import pytest

import jwwgaibu
from jwwgaibu import transform


def test_quarter_turns_are_exact():
    t = transform.rotate(90, 10, 20)
    assert t.point(11, 20) == (10, 21)
    assert transform.rotate(-270).point(1, 0) == (0, 1)


def test_composition_and_inverse():
    t = transform.rotate(90).then(transform.move(10, 0))
    assert t.point(1, 0) == (10, 1)
    x, y = t.inverse().point(10, 1)
    assert math.isclose(x, 1) and abs(y) < 1e-12
    s = transform.scale(2, 1, 1)
    assert s.point(2, 2) == (3, 3) and s.factor == 2 and not s.mirrors


def test_mirror():
    m = transform.mirror(0, 0, 1, 1)
    x, y = m.point(1, 0)
    assert math.isclose(x, 0, abs_tol=1e-12) and math.isclose(y, 1)
    assert m.mirrors and m.factor == 1


@pytest.mark.parametrize("make", [lambda: transform.scale(0), lambda: transform.mirror(1, 2, 1, 2)])
def test_degenerate_requests_raise(make):
    with pytest.raises(ValueError):
        make()


def test_one_entity_by_index(every_kind):
    with jwwgaibu.open(every_kind) as m:
        m.transform(transform.move(1, 2), index=4)
        circle = m.entities[4]
        assert (circle.cx, circle.cy) == (21, 22)
        assert m.entities[0].x1 == 0  # the others untouched
        with pytest.raises(jwwgaibu.OutOfRange, match="24"):
            m.transform(transform.move(1, 2), index=24)


def test_transform_rules_reach_the_records(every_kind):
    with jwwgaibu.open(every_kind) as m:
        m.transform(transform.scale(2))
        circle, text = m.entities[4], m.entities[7]
        assert circle.cr == 10
        assert text.cn == 0 and text.mw == 5  # a scaled text kind becomes explicit sizes
        m.transform(transform.rotate(90))
        mark = m.entities[10]
        assert mark.ang == 135 and mark.bai == 2  # marks keep their size on paper


def test_wrong_argument_type(every_kind):
    with jwwgaibu.open(every_kind) as m:
        with pytest.raises(TypeError):
            m.transform((1, 0))
