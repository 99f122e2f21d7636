"""What the build hands out: the wheel (its entries, its tag, its RECORD,
and on the system it is for a copy unpacked into a fresh folder that
works), and the package as `cmake --install` lays it out."""
import base64
import hashlib
import os
import pathlib
import subprocess
import sys
import zipfile

import pytest

WHEEL = os.environ.get("JWWGAIBU_WHEEL")
BUILD = os.environ.get("JWWGAIBU_BUILD_DIR")
needs_wheel = pytest.mark.skipif(not WHEEL, reason="JWWGAIBU_WHEEL names no wheel")

MODULES = {"__init__.py", "_native.py", "errors.py", "model.py", "records.py", "transform.py",
           "py.typed"}


def entries():
    with zipfile.ZipFile(WHEEL) as z:
        return {i.filename: z.read(i) for i in z.infolist()}


@needs_wheel
def test_entries_and_tag():
    windows = WHEEL.endswith("-win_amd64.whl")
    library = "jwwgaibu.dll" if windows else "libjwwgaibu.so"
    version = pathlib.Path(WHEEL).name.split("-")[1]
    info = f"jwwgaibu-{version}.dist-info"
    e = entries()
    assert set(e) == {f"jwwgaibu/{m}" for m in MODULES | {library}} | {
        f"{info}/{n}" for n in ("METADATA", "WHEEL", "RECORD")}
    tag = "win_amd64" if windows else "linux_x86_64"
    assert f"Tag: py3-none-{tag}\n" in e[f"{info}/WHEEL"].decode()
    assert f"Version: {version}\n" in e[f"{info}/METADATA"].decode()
    if windows:
        assert e[f"jwwgaibu/{library}"][:2] == b"MZ"
    else:
        assert e[f"jwwgaibu/{library}"][:4] == b"\x7fELF"


@needs_wheel
def test_record_lists_every_entry_with_its_hash():
    e = entries()
    record = next(d for n, d in e.items() if n.endswith("/RECORD")).decode()
    rows = dict((r.split(",")[0], r.split(",")[1:]) for r in record.splitlines())
    assert set(rows) == set(e)
    for name, data in e.items():
        if name.endswith("/RECORD"):
            continue
        digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        assert rows[name] == [f"sha256={digest}", str(len(data))], name


@needs_wheel
@pytest.mark.skipif(not os.environ.get("JWWGAIBU_WHEEL_OBJDUMP"), reason="no objdump named")
def test_dll_needs_only_system_dlls(tmp_path):
    dll = tmp_path / "jwwgaibu.dll"
    dll.write_bytes(entries()["jwwgaibu/jwwgaibu.dll"])
    out = subprocess.run([os.environ["JWWGAIBU_WHEEL_OBJDUMP"], "-p", str(dll)],
                         capture_output=True, check=True)
    dlls = [l.split(":", 1)[1].strip().lower() for l in out.stdout.decode().splitlines()
            if "DLL Name" in l]
    assert dlls and not [d for d in dlls if d.startswith(("libstdc", "libgcc", "libwinpthread"))]


def works_from(site, every_kind):
    """The package imported from `site` alone reads a file."""
    code = ("import jwwgaibu, sys; m = jwwgaibu.open(sys.argv[1]); "
            "print(jwwgaibu.__file__, len(m.entities))")
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["PYTHONPATH"] = str(site)
    out = subprocess.run([sys.executable, "-c", code, str(every_kind)], env=env,
                         capture_output=True, text=True, check=True).stdout.split()
    assert out[0].startswith(str(site)) and out[1] == "24"


@needs_wheel
@pytest.mark.skipif(WHEEL is not None and WHEEL.endswith("-win_amd64.whl"),
                    reason="for Windows")
def test_unpacked_into_a_fresh_folder_it_works(tmp_path, every_kind):
    with zipfile.ZipFile(WHEEL) as z:
        z.extractall(tmp_path / "site")
    works_from(tmp_path / "site", every_kind)


@pytest.mark.skipif(not BUILD, reason="JWWGAIBU_BUILD_DIR names no build")
def test_cmake_install_lays_out_the_package(tmp_path, every_kind):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", str(tmp_path)], check=True,
                   capture_output=True)
    package = tmp_path / "python" / "jwwgaibu"
    assert {p.name for p in package.iterdir()} == MODULES | {"libjwwgaibu.so"}
    assert (tmp_path / "include" / "jwwgaibu.h").is_file()
    works_from(tmp_path / "python", every_kind)
    # A C tool found the library through the CMake package.
    consumer = pathlib.Path(__file__).resolve().parent.parent / "capi" / "consumer"
    build = tmp_path / "consumer"
    subprocess.run(["cmake", "-S", str(consumer), "-B", str(build), "-G", "Ninja",
                    f"-DCMAKE_PREFIX_PATH={tmp_path}"], check=True, capture_output=True)
    subprocess.run(["cmake", "--build", str(build)], check=True, capture_output=True)
    answer = tmp_path / "JWC_TEMP.TXT"
    answer.write_bytes(b"0 0 10 0\r\n")
    subprocess.run([str(build / "c_consumer"), str(answer)], check=True)
    assert answer.read_bytes() == b"ci 10 0 5\r\n"
