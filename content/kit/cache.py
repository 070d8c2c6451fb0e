"""The cache that all build folders share: rendered files by the digest of their recipe, and the npm packages."""

import fcntl
import hashlib
import os
import shutil
import tempfile
import uuid
from pathlib import Path

from .errors import run_tool

MANIFESTS = [Path(__file__).resolve().parent.parent / name for name in ("package.json", "package-lock.json")]


def root():
    return Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "vexlor"


def digest(*parts):
    """A name for the given bytes, texts and other values with a stable repr."""
    result = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else repr(part).encode()
        result.update(b"%d:%b" % (len(data), data))
    return result.hexdigest()[:32]


def replace_file(target, data):
    """Writes beside the target and renames, so that no reader and no interrupted build meets half a file."""
    target.parent.mkdir(parents=True, exist_ok=True)
    draft = target.with_name(f".{uuid.uuid4().hex}.draft")
    try:
        draft.write_bytes(data)
        draft.replace(target)
    finally:
        draft.unlink(missing_ok=True)


def remember(key, make):
    """The bytes stored under the key; `make` is called for them only the first time."""
    stored = root() / "content" / key[:2] / key
    try:
        return stored.read_bytes()
    except FileNotFoundError:
        data = make()
        replace_file(stored, data)
        return data


def packages_version():
    return digest(*(manifest.read_bytes() for manifest in MANIFESTS))


def node_modules():
    """The folder of the pinned npm packages, which are installed on first use."""
    folder = root() / "npm" / packages_version()
    if not folder.exists():
        _install_packages(folder)
    return folder / "node_modules"


def _install_packages(folder):
    folder.parent.mkdir(parents=True, exist_ok=True)
    with open(folder.parent / "lock", "w", encoding="utf-8") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if folder.exists():
            return
        print("content: installing icons, illustrations and fonts", flush=True)
        with tempfile.TemporaryDirectory(dir=folder.parent) as scratch:
            draft = Path(scratch) / "packages"
            draft.mkdir()
            for manifest in MANIFESTS:
                shutil.copy(manifest, draft)
            run_tool(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund"], cwd=draft)
            draft.rename(folder)
