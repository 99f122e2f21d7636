"""The exceptions of the package: one base class, and one class per cause,
each also an instance of the built-in exception a Python caller expects."""
from __future__ import annotations

from typing import Optional


class JwwgaibuError(Exception):
    """Base of every error the library reports. `code` is the C interface's
    status, `path` the file concerned (None when none is)."""

    def __init__(self, message: str, code: int = 0, path: Optional[str] = None):
        super().__init__(message)
        self.code = code
        self.path = path


class ReadError(JwwgaibuError, OSError):
    """An exchange file that cannot be read (missing, a folder, unreadable)."""

    def __init__(self, message: str, code: int = 0, path: Optional[str] = None):
        JwwgaibuError.__init__(self, message, code, path)
        self.filename = path

    def __str__(self) -> str:
        return self.args[0]


class WriteError(JwwgaibuError, OSError):
    """An answer that cannot be written; the file is then deleted, or left as
    it was where that fails too: never half-written."""

    def __init__(self, message: str, code: int = 0, path: Optional[str] = None):
        JwwgaibuError.__init__(self, message, code, path)
        self.filename = path

    def __str__(self) -> str:
        return self.args[0]


class EncodingError(JwwgaibuError, ValueError):
    """A text or file name that is not well-formed UTF-8 (for a str: one
    holding an unpaired surrogate)."""


class OutOfRange(JwwgaibuError, IndexError):
    """An index outside what the model holds."""


class ClosedModel(JwwgaibuError, ValueError):
    """A model used after close()."""
