"""Fixtures of the package's tests: the repository's test inputs, and a
folder of one's own for each test."""
import os
import pathlib

import pytest

TESTS = pathlib.Path(os.environ.get("K274_TEST_DATA", pathlib.Path(__file__).parent.parent))


@pytest.fixture
def every_kind():
    """An exchange file with an entity of every kind (UTF-8 with its mark)."""
    return TESTS / "examples" / "inputs" / "every_kind.txt"


@pytest.fixture
def expected():
    """The C++ transform example's answers, by case name."""
    return lambda name: (TESTS / "examples" / "expected" / f"{name}.txt").read_bytes()
