"""Brings a build folder up to date, doing only the work that a change calls for."""

import json
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from . import areas, cache
from .errors import ContentError
from .folder import Archive
from .recipes import Rendered

SERVICE_FOLDER = "service-content"
PROGRESS_STEP = 500


def build(sources, out, stamp=None):
    """Writes the assets to `out` and the service's seed beside it. Returns the paths that it wrote.

    With a `stamp`, a build that succeeds also writes that file and `STAMP.d` beside it, which names for ninja every
    folder and file of the sources and the two built folders, so that ninja runs the build again only when one of
    them changed or is gone."""
    out = out.resolve()
    started = stamp and _file_time_now(Path(stamp).parent)
    record = Record(out)
    inputs = _inputs(sources)
    fingerprint = cache.digest(sorted(status for status in inputs.values() if status))
    written = [] if record.is_current(fingerprint) else _build(sources, out, record, fingerprint)
    if stamp:
        _write_stamp(Path(stamp), [*map(os.path.abspath, inputs)], [out, out.with_name(SERVICE_FOLDER)], started - 1)
    return written


def _build(sources, out, record, fingerprint):
    content = areas.load(sources)
    roots = {out.name: content.assets, SERVICE_FOLDER: content.service}
    wanted = {f"{root}/{name}": recipe for root, folder in roots.items() for name, recipe in folder.recipes.items()}
    stale = {name: recipe for name, recipe in wanted.items() if not record.holds(name, recipe.key)}

    # Until the build has finished, the record vouches only for the files that it leaves alone.
    record.remove_all_but(wanted)
    keys = {name: recipe.key for name, recipe in wanted.items()}
    record.save(None, keys | dict.fromkeys(stale))
    render(stale)
    for root in roots:
        (out.parent / root).mkdir(parents=True, exist_ok=True)
    for name, recipe in stale.items():
        cache.replace_file(out.parent / name, recipe.read())

    clashes = content.ledger.clashes
    record.save(None if clashes else fingerprint, keys)
    if clashes:
        raise ContentError("\ncontent: error: ".join(clashes))
    return sorted(stale)


def render(recipes):
    """Fills the cache, on all cores, with the recipes of a table of path -> recipe and their members."""
    jobs = {}
    for name, recipe in recipes.items():
        members = recipe.walk(f"{name}/") if isinstance(recipe, Archive) else [(name, recipe, None)]
        jobs |= {member.key: (path, member) for path, member, _ in members if isinstance(member, Rendered)}
    with ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for done, _ in enumerate(pool.map(_render_one, jobs.values()), 1):
            if done % PROGRESS_STEP == 0 and sys.stdout.isatty():
                print(f"content: {done} of {len(jobs)} pictures and sounds", flush=True)


def _render_one(job):
    name, recipe = job
    try:
        recipe.read()
    except ContentError as error:
        raise ContentError(f"{name}: {error}") from None


class Record:
    """What the last build was made from, and the key of each file that it wrote."""

    def __init__(self, out):
        self._root = out.parent
        self._file = out.with_name(f"{out.name}.record")
        try:
            self._fingerprint, self._keys = json.loads(self._file.read_bytes())
        except (FileNotFoundError, ValueError):
            self._fingerprint, self._keys = None, {}

    def is_current(self, fingerprint):
        return self._fingerprint == fingerprint and all(map(self._exists, self._keys))

    def holds(self, name, key):
        return self._keys.get(name) == key and self._exists(name)

    def remove_all_but(self, wanted):
        for name in self._keys.keys() - wanted.keys():
            file = self._root / name
            if file.is_file():
                file.unlink()
                if not any(file.parent.iterdir()):
                    os.removedirs(file.parent)

    def save(self, fingerprint, keys):
        cache.replace_file(self._file, json.dumps([fingerprint, keys]).encode())

    def _exists(self, name):
        return os.path.exists(f"{self._root}/{name}")


def _inputs(sources):
    """The sources' folders and files, each file with its stamp: the folders matter to ninja, as a file that comes
    or goes changes its folder."""
    inputs = {}
    for folder, subfolders, names in os.walk(sources):
        subfolders[:] = sorted(set(subfolders) - {"node_modules", "__pycache__"})
        inputs[folder] = None
        for name in names:
            status = os.stat(os.path.join(folder, name))
            inputs[os.path.join(folder, name)] = (folder, name, status.st_mtime_ns, status.st_size)
    return inputs


def _file_time_now(folder):
    """The time that a file written now bears, which may lag the clock that Python reads."""
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryFile(dir=folder) as probe:
        return os.fstat(probe.fileno()).st_mtime_ns


def _write_stamp(stamp, sources, built, time_ns):
    """The depfile names the stamp as ninja does, and the built folders too, so that one that is gone is built again.
    The stamp and those folders bear a time from just before the sources were read: a source changed while the
    build ran is newer than the stamp, and the build's own writes are not."""
    escaped = (str(path).replace("$", "$$").replace("#", "\\#").replace(" ", "\\ ") for path in [*sources, *built])
    cache.replace_file(stamp.with_name(f"{stamp.name}.d"), f"{stamp}: {' '.join(escaped)}\n".encode())
    stamp.touch()
    for folder in built:
        folder.mkdir(parents=True, exist_ok=True)
        os.utime(folder, ns=(time_ns, time_ns))
    os.utime(stamp, ns=(time_ns, time_ns))
