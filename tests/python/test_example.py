"""The Python transform example run by the stand-in host with the script as
the tool, its answers compared byte for byte with the C++ example's: the
answer the C++ tool gives in the same run, and the checked-in one."""
import os
import pathlib
import shutil
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SCRIPT = ROOT / "examples" / "python" / "transform.py"
CASES = ROOT / "tests" / "examples" / "cases.txt"
HOST = os.environ.get("K274HOST")
CPP_TOOL = os.environ.get("K274_TRANSFORM")


def transform_cases():
    for line in CASES.read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        name, tool, input_, *args = line.split()
        if tool == "transform":
            yield pytest.param(name, input_, args, id=name)


@pytest.mark.skipif(not HOST, reason="K274HOST names no stand-in host")
@pytest.mark.parametrize("name, input_, args", list(transform_cases()))
def run_by_host(tool_file, folder, input_, args):
    """The answer the stand-in host gets from a copy of `tool_file` in `folder`."""
    folder.mkdir()
    shutil.copy(tool_file, folder)
    answer = folder.parent / (folder.name + ".answer")
    # The script imports the package from the source tree and its library from
    # the build, outside its folder: a sandboxed run would not see them.
    run = subprocess.run(
        [HOST, "run", "--no-sandbox", "--timeout", "120", "--answer", str(answer),
         str(folder / pathlib.Path(tool_file).name),
         str(ROOT / "tests" / "examples" / "inputs" / input_), "--", *args],
        stdin=subprocess.DEVNULL, capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
    return answer.read_bytes()


@pytest.mark.skipif(not HOST, reason="K274HOST names no stand-in host")
@pytest.mark.parametrize("name, input_, args", list(transform_cases()))
def test_host_runs_the_script(tmp_path, name, input_, args):
    got = run_by_host(SCRIPT, tmp_path / "python", input_, args)
    if CPP_TOOL:
        assert got == run_by_host(CPP_TOOL, tmp_path / "cpp", input_, args)
    assert got == (ROOT / "tests" / "examples" / "expected" / f"{name}.txt").read_bytes()


def test_the_batch_file_starts_the_script():
    bat = (ROOT / "examples" / "python" / "回転.bat").read_bytes()
    assert bat.endswith(b"\r\n") and b"\n" not in bat.replace(b"\r\n", b"")
    text = bat.decode("cp932")
    assert 'python "%~dp0transform.py" rotate 90' in text and "REM #cd" in text
