"""Writing: every output and attribute command and what it sends, appending,
and the bytes save() writes."""
import pytest

import jwwgaibu


def fresh():
    m = jwwgaibu.Model()
    m.init_output()
    return m


# (calls on a fresh model after init_output, the lines they send)
COMMANDS = [
    ("line", lambda m: m.line(0, 0, 100, 50.5), ["0 0 100 50.5"]),
    ("zero-length line", lambda m: m.line(1, 1, 1, 1), []),
    ("circle", lambda m: m.circle(1, 2, 3), ["ci 1 2 3"]),
    ("arc", lambda m: m.arc(1, 2, 3, 10, 20), ["ci 1 2 3 10 20 1 0"]),
    ("elliptic arc", lambda m: m.arc(1, 2, 3, 10, 20, 0.5, 30), ["ci 1 2 3 10 20 0.5 30"]),
    ("point", lambda m: m.point(4, 5), ["pt 4 5"]),
    ("mark", lambda m: m.mark(4, 5, 2, 45, 3), ["pt 4 5 2 45 3"]),
    ("text", lambda m: m.text(1, 2, "窓"), ['ch 1 2 1 0 "窓']),
    ("text command", lambda m: m.text(1, 2, "a", direction=(0, 1), command=jwwgaibu.TEXT_CV),
     ['cv 1 2 0 1 "a']),
    ("blank text", lambda m: m.text(1, 2, "  "), []),
    ("text line break", lambda m: m.text(0, 0, "a\nb"), ['ch 0 0 1 0 "a b']),
    ("dimension", lambda m: m.dimension(0, 0, 30, 0, 10, 2, "30"),
     ["msg", "0 0 30 0", 'cs 10 2 1 0 "30']),
    ("solid2", lambda m: m.solid2(0, 0, 1, 0), ["sl 0 0 1 0"]),
    ("solid3", lambda m: m.solid3(0, 0, 1, 0, 0, 1), ["sl 0 0 1 0 0 1"]),
    ("solid4", lambda m: m.solid4(0, 0, 1, 0, 1, 1, 0, 1), ["sl 0 0 1 0 1 1 0 1"]),
    ("solid_c", lambda m: m.solid_c(0, 0, 4, 1, 0, 0, 360, 0), ["sc 0 0 4 1 0 0 360 0"]),
    ("solid_d", lambda m: m.solid_d(0, 0, 4, 1, 0, 0, 360, 0), ["se 0 0 4 1 0 0 360 0"]),
    ("solid_o", lambda m: m.solid_o(0, 0, 4, 1, 0, 0, 360, 2), ["so 0 0 4 1 0 0 360 2"]),
    ("solid_g", lambda m: m.solid_g(0, 0, 4, 1, 0, 90, 180, 2), ["sg 0 0 4 1 0 90 180 2"]),
    ("polyline", lambda m: (m.polyline_add(0, 0, 1, 0), m.polyline_add(1, 0, 1, 1), m.polyline()),
     ["pl", "0 0 1 0", "1 0 1 1", "#"]),
    ("polyline brackets", lambda m: (m.polyline_start(), m.line(0, 0, 1, 0), m.polyline_end()),
     ["pl", "0 0 1 0", "#"]),
    ("layer group and layer", lambda m: (m.set_layer_group(3), m.set_layer(4)), ["lg3", "ly4"]),
    ("colour once", lambda m: (m.set_colour(5), m.set_colour(5)), ["lc5"]),
    ("colour from a list", lambda m: m.set_colour(10, mode=jwwgaibu.LIST_POSITION), ["lc101"]),
    ("line type", lambda m: m.set_line_type(2), ["lt2"]),
    ("width unstated", lambda m: m.set_width(3), []),
    ("text kind", lambda m: m.set_text_kind(0, 2, 3, 0.5, 4), ["cn0 2 3 0.5 4"]),
    ("text option", lambda m: m.set_text_option(2), ["cc2"]),
    ("point colour", lambda m: m.set_point_colour(4), ["pn4"]),
    ("solid colour", lambda m: m.set_solid_colour(255, 0, 0), ["lc10 255"]),
    ("flags", lambda m: m.set_flags(1 | 4), ["z1", "z3"]),
    ("comment", lambda m: m.comment("メモ"), ["h#メモ"]),
    ("raw line", lambda m: m.send_raw("hq"), ["hq"]),
]


@pytest.mark.parametrize("calls, lines", [c[1:] for c in COMMANDS], ids=[c[0] for c in COMMANDS])
def test_command_sends(calls, lines):
    with fresh() as m:
        calls(m)
        assert list(m.sent) == lines


def test_appending_joins_the_entities_and_reaches_the_answer_by_reemission():
    with fresh() as m:
        a = m.appending
        a.set_layer_group(2)
        a.set_colour(5)
        a.line(0, 0, 10, 0)
        a.circle(1, 1, 2)
        a.text(0, 0, "追加")
        a.set_solid_colour(0, 255, 0)
        a.set_colour(10)
        a.solid2(0, 0, 1, 1)
        assert a.rgb[1] == 0x00FF00
        assert m.sent == ()
        kinds = [type(e).__name__ for e in m.entities]
        assert kinds == ["Line", "Circle", "Text", "Solid2"]
        assert m.entities[0].attr.group == 2 and m.entities[0].attr.colour == 5
        assert m.entities[3].color == 0x00FF00
        m.reemit()
        assert "0 0 10 0" in m.sent and "ci 1 1 2" in m.sent and 'ch 0 0 1 0 "追加' in m.sent


def test_discarding_output():
    with fresh() as m:
        m.line(0, 0, 1, 1)
        m.discard_output()
        assert m.sent == ()


@pytest.mark.parametrize("utf8, encoded", [(True, b"\xef\xbb\xbfch 0 0 1 0 \"\xe7\xaa\x93\r\n"),
                                           (False, b"ch 0 0 1 0 \"\x91\x8b\r\n")])
def test_save_encoding(tmp_path, utf8, encoded):
    f = tmp_path / "JWC_TEMP.TXT"
    f.write_bytes((b"\xef\xbb\xbf" if utf8 else b"") + b"hp1 0 0\r\n")
    with jwwgaibu.open(f) as m:
        m.text(0, 0, "窓")
        report = m.save()
    assert report.saved and report.unwritable.count == 0
    assert f.read_bytes() == encoded


def test_nothing_sent_saves_hq(tmp_path):
    f = tmp_path / "JWC_TEMP.TXT"
    f.write_bytes(b"hp1 0 0\r\n")
    with jwwgaibu.open(f) as m:
        m.save()
    assert f.read_bytes() == b"hq\r\n"


def test_unwritable_characters_are_reported(tmp_path):
    f = tmp_path / "JWC_TEMP.TXT"
    f.write_bytes(b"hp1 0 0\r\n")
    with jwwgaibu.open(f) as m:
        m.text(0, 0, "a😀")
        report = m.save()
    assert report.saved and report.unwritable.count == 1 and report.text
    assert f.read_bytes() == b'ch 0 0 1 0 "a?\r\n'
