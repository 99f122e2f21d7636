"""Bad input: files that cannot be read or written, texts that are not
UTF-8, indices out of range, a closed model. Each raises an exception that
names the cause (and the file), and leaves nothing half-written."""
import os

import pytest

import jwwgaibu


def test_missing_file(tmp_path):
    path = tmp_path / "none.txt"
    with pytest.raises(jwwgaibu.ReadError) as e:
        jwwgaibu.open(path)
    assert isinstance(e.value, OSError) and e.value.filename == str(path)
    assert str(path) in str(e.value) and "no such file" in str(e.value)


def test_folder_as_file(tmp_path):
    with pytest.raises(jwwgaibu.ReadError, match="folder"):
        jwwgaibu.open(tmp_path)


@pytest.mark.skipif(os.name != "posix" or os.geteuid() == 0, reason="root reads anything")
def test_unreadable_file(tmp_path):
    f = tmp_path / "locked.txt"
    f.write_bytes(b"hp1 0 0\r\n")
    f.chmod(0)
    with pytest.raises(jwwgaibu.ReadError, match="cannot be opened"):
        jwwgaibu.open(f)


def test_unwritable_answer_leaves_nothing(tmp_path, every_kind):
    target = tmp_path / "no folder" / "JWC_TEMP.TXT"
    with jwwgaibu.open(every_kind) as m:
        m.reemit()
        with pytest.raises(jwwgaibu.WriteError) as e:
            m.save(target)
        assert str(target) in str(e.value) and "folder does not exist" in str(e.value)
        with pytest.raises(jwwgaibu.WriteError, match="is a folder"):
            m.save(tmp_path)
    assert not target.parent.exists() and list(tmp_path.iterdir()) == []


def test_save_without_a_path():
    with jwwgaibu.Model() as m:
        with pytest.raises(jwwgaibu.JwwgaibuError, match="needs a path"):
            m.save()


@pytest.mark.parametrize("text", ["bad \udcff", b"bad \xff", b"\xc0\xaf", b"\xed\xa0\x80"])
def test_text_not_utf8(text):
    with jwwgaibu.Model() as m:
        m.init_output()
        with pytest.raises(jwwgaibu.EncodingError, match="not UTF-8") as e:
            m.text(0, 0, text)
        assert isinstance(e.value, ValueError)
        with pytest.raises(jwwgaibu.EncodingError):
            m.appending.text(0, 0, text)
        assert m.sent == () and len(m.entities) == 0


def test_file_name_not_utf8(tmp_path):
    with pytest.raises(jwwgaibu.EncodingError, match="file name"):
        jwwgaibu.open(os.path.join(str(tmp_path), "bad\udcff.txt"))


@pytest.mark.parametrize("call, what", [
    (lambda m: m.entities[24], "entity 24"),
    (lambda m: m.text_kind(11), "text kind 11"),
    (lambda m: m.rgb(0), "RGB slot 0"),
    (lambda m: m.layer(1, 16), "layer 16"),
    (lambda m: m.group(-1), "layer group -1"),
])
def test_index_out_of_range(every_kind, call, what):
    with jwwgaibu.open(every_kind) as m:
        with pytest.raises(jwwgaibu.OutOfRange, match=what) as e:
            call(m)
        assert isinstance(e.value, IndexError)


def test_closed_model(every_kind):
    m = jwwgaibu.open(every_kind)
    m.close()
    m.close()
    with pytest.raises(jwwgaibu.ClosedModel):
        len(m.entities)


def test_wrong_types():
    with jwwgaibu.Model() as m:
        with pytest.raises(TypeError):
            m.text(0, 0, 5)
        with pytest.raises(TypeError):
            m.line("a", 0, 1, 1)
