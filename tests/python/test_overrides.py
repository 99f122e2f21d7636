"""Re-emission with overrides, polylines kept or not."""
import pytest

import jwwgaibu


def lines_starting(m, prefix):
    return [s for s in m.sent if s.startswith(prefix)]


@pytest.mark.parametrize("overrides", [{"colour": 7, "layer": 9},
                                       jwwgaibu.Overrides(colour=7, layer=9)])
def test_overrides_replace_every_entitys_value(every_kind, overrides):
    with jwwgaibu.open(every_kind) as m:
        m.reemit(overrides=overrides)
        # The last line gives the host its current layer back.
        assert lines_starting(m, "ly") == ["ly9", "ly2"] and m.sent[-1] == "ly2"
        assert set(lines_starting(m, "lc")) <= {"lc7", "lc10 16711680", "lc10 255"}
        assert "lc7" in m.sent


def test_no_overrides_keeps_each_entitys_own(every_kind):
    with jwwgaibu.open(every_kind) as m:
        m.reemit()
        assert lines_starting(m, "ly") == ["ly2", "ly3", "ly2", "ly3", "ly2"]


def test_polylines_kept_or_split(every_kind):
    with jwwgaibu.open(every_kind) as m:
        m.reemit()
        assert m.sent.count("pl") == 2
        m.discard_output()
        m.init_output()
        m.reemit(polylines=False)
        assert "pl" not in m.sent and "50 0 50 40" in m.sent


def test_unknown_override_is_refused(every_kind):
    with jwwgaibu.open(every_kind) as m:
        with pytest.raises(TypeError, match="color"):
            m.reemit(overrides={"color": 7})
        assert m.sent == ()


def test_copies_in_one_answer(tmp_path, every_kind, expected):
    f = tmp_path / "JWC_TEMP.TXT"
    f.write_bytes(every_kind.read_bytes())
    with jwwgaibu.open(f) as m:
        first = m.reemit(epilogue=False)
        second = m.reemit(transform=jwwgaibu.transform.move(10, -5), prologue=False)
        assert m.entities[0].x1 == 0  # the held entities stay as they were
        report = m.save()
    assert not first.stopped and not second.stopped
    assert f.read_bytes() == expected("transform_copy_move")
    # The one block reference is missing from the answer, and said so.
    assert second.blocks_left_out.count == 1 and report.blocks_left_out.count == 1
    assert report.blocks_left_out.first_lines == (43,) and "block" in report.text


def test_reemit_refuses_what_is_no_transform(every_kind):
    with jwwgaibu.open(every_kind) as m:
        with pytest.raises(TypeError):
            m.reemit(transform=(10, 0))
