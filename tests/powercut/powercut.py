"""The states that a power cut may leave after a piece of work, each tried on the app.

Each piece of work runs once in the driver with the recorder of file operations loaded (FileOpRecorder.cpp). From the
log, the states that a file system may hold after a power cut at any moment are made, by the rules of ext4 in its
ordered mode and of f2fs (see `Model`). Each state is laid out at the path where the run was made (see `Place`); the
app starts on it and finishes its start-up, the service too where the work uploaded, and the tool checks that nothing
was lost.

Usage: tests/powercut/powercut.py --build BUILD [--sample | --random N] [--seed S] [--work NAME...] [--keep]

Every folder that it makes lies in a scratch folder of its own, named with its process id, which it removes as it
goes, when it fails and when it is stopped; one that a killed run left is removed by the next run.
"""

import argparse
import concurrent.futures
import contextlib
import functools
import hashlib
import io
import json
import os
import random
import select
import shutil
import signal
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request
import zipfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIXTURES = os.path.join(ROOT, "tests", "journeys", "fixtures")
PROJECTS = "device/_docs/projects"
TEMP_PROJECTS = "device/_docs/temp_projects"
# What may vanish in a power cut without loss: work under way, caches, the temporary folder and the databases' journals,
# which SQLite plays back or drops by itself.
TRANSIENT = ("/.unfinished-", "device/_tmp/", "device/_caches/", "-journal", "-shm", "service/scratch/")
# Writes that the recorder cannot follow and need not: the data folder's lock, opened through the C library's streams
# and never written to, and the index of a database's log, a shared map that SQLite makes anew from the log when it is
# the first to open the database, as it is after a power cut.
UNFOLLOWED = (lambda path: os.path.basename(path) == "lock", lambda path: path.endswith("-shm"))
# The states are many and small: in memory, where there is such a file system, they cost the disk nothing. At most
# this many that lost something are kept for each piece of work (--keep), and no state is made while the scratch
# folder's file system has less than SPARE bytes free.
SCRATCH = "/dev/shm" if os.path.isdir("/dev/shm") else tempfile.gettempdir()
KEPT = 5
SIDE_BY_SIDE = 4
SPARE = 2 << 30
# Writes reach the disk in pieces of a page: a power cut may keep the first pieces of a write and not the rest.
PAGE = 4096

# Runs frames until the app has finished starting: the seeding screen, which has no page id, gives way to the first.
STARTED = 'until screen != "" screen'

TO_THE_EDITOR = [
    "wait mvo-splash-3x.png", "until screen == home screen", "tap TEXT_HOME_PROJECTS",
    "until screen == qvmyprojectselector screen", "wait \"Rocket Race\"", "frames 60", "await-replies",
    "tap 1228,1000", "wait ide/stage-selected.png", "tap ide/stage-selected.png", "wait ide/code-selected.png",
    "drag \"on start\" 900,700", "frames 20",
]


# A new actor, drawn in the paint editor, whose costume is stored in the project's folder.
DRAWING = [
    "tap ide/add.png", "wait \"Add something\"", "tap Draw", "wait paint/paint-toolPen.png", "frames 70",
    "press 900,1200", "move 1100,1000", "move 1300,1200", "release", "frames 5", "tap controls/button-back.png",
    "wait PAINT_CONFIRM_TEXT", "tap PAINT_CONFIRM_YES", "gone paint/paint-toolPen.png", "frames 30",
]


class Work:
    """A piece of work: commands that lead up to it, and those that do it. The last of them answers once the app has
    told the user that it is done, and from then on the new version must be what a power cut leaves."""

    def __init__(self, name, prelude, act, options=(), fixture="saving"):
        self.name = name
        self.prelude = prelude
        self.act = act
        self.options = list(options)
        self.fixture = os.path.join(FIXTURES, fixture)


HOME = ["wait mvo-splash-3x.png", "until screen == home screen"]
MY_PROJECTS = ["tap TEXT_HOME_PROJECTS", "until screen == qvmyprojectselector screen", "wait \"Rocket Race\"", "frames 60",
               "await-replies"]
# A second device, with a folder of its own beside the data folder and the same service.
SECOND_DEVICE = "restart --data {scratch}/device-b --service-data {data}/service"

WORKS = [
    Work("save", TO_THE_EDITOR + ["tap controls/button-back.png", "wait \"Save your project?\""],
         ["tap Save", "until screen == qvmyprojectselector screen", "frames 30"]),
    Work("save with a drawing and a new level",
         TO_THE_EDITOR + DRAWING + ["tap ide/menu-ide.png", "tap \"Add a Level\"", "wait \"Name Your New Level\"", "frames 40",
                          "tap \"Level 2\"", "key select-all", "type Moon", "tap OK",
                          "gone \"Name Your New Level\"", "wait \"Your project has levels now!*\"", "tap OK",
                          "gone \"Your project has levels now!*\"", "wait Moon", "frames 60",
                          "tap controls/button-back.png", "wait \"Save your project?\""],
         ["tap Save", "until screen == qvmyprojectselector screen", "frames 30"]),
    Work("save on going to the background", TO_THE_EDITOR, ["background", "frames 30"]),
    Work("first save of a new project",
         HOME + ["tap TEXT_HOME_WORKSHOP", "until screen == finderforandroid screen", "tap TEXT_FINDER_BLANK_TEMPLATE",
                 "until screen == projecteditor screen", "tap ide/stage-selected.png", "wait ide/code-selected.png",
                 "drag \"on start\" 1200,1000", "frames 20", "tap controls/button-back.png",
                 "wait \"Save your project?\""],
         ["tap Save", "until screen == qvmyprojectselector screen", "wait \"My Project 1\""], ["--offline"]),
    # "Don't save" after the save on going to the background puts back the version put aside.
    Work("restore of the version put aside",
         TO_THE_EDITOR + ["background", "frames 10", "foreground", "frames 30", "tap controls/button-back.png",
                          "wait \"Save your project?\"", "frames 30"],
         ["tap TEXT_NOSAVE", "until screen == qvmyprojectselector screen", "frames 30"]),
    # The same, then the project edited again and saved: the version put back must not come back over that save.
    Work("restore, then save",
         TO_THE_EDITOR + ["background", "frames 10", "foreground", "frames 30", "tap controls/button-back.png",
                          "wait \"Save your project?\"", "frames 30"],
         ["tap TEXT_NOSAVE", "until screen == qvmyprojectselector screen", "frames 30", "tap 1228,1000",
          "wait ide/stage-selected.png", "tap ide/stage-selected.png", "wait ide/code-selected.png",
          "drag \"on start\" 700,900", "frames 20", "tap controls/button-back.png", "wait \"Save your project?\"",
          "tap Save", "until screen == qvmyprojectselector screen", "frames 30"]),
    # The list from the service, a download of the projects that are new there, and the upload of those that
    # changed here, with the bookkeeping after it.
    Work("sync", HOME,
         ["tap TEXT_HOME_PROJECTS", "until screen == qvmyprojectselector screen", "wait \"Rocket Race\"", "frames 30",
          "await-replies", "tap cloud-sync-icon.png@1", "await-replies", "frames 60", "await-replies"]),
    # A copy that the child saved on a second device comes down over the project when it is opened on the first.
    Work("download over a project",
         HOME + ["sign-in ann", "restart"] + HOME + MY_PROJECTS +
         ["tap \"Save 1\"", "await-replies", "frames 120", "key back", "until screen == home screen",
          SECOND_DEVICE] + HOME + ["sign-in ann", SECOND_DEVICE] + HOME + MY_PROJECTS +
         ["tap 1228,1000", "wait ide/stage-selected.png", "tap ide/stage-selected.png", "wait ide/code-selected.png",
          "wait \"Rocket Race\"", "drag \"on start\" 900,700", "frames 20", "tap controls/button-back.png",
          "wait \"Save your project?\"", "tap Save", "until screen == qvmyprojectselector screen", "await-replies",
          "frames 120", "tap \"Save 1\"", "await-replies", "frames 120", "key back", "until screen == home screen",
          "restart --data {data}"] + HOME + MY_PROJECTS + ["key back", "until screen == home screen"] + MY_PROJECTS,
         ["tap 1228,1000", "wait ide/stage-selected.png", "tap ide/stage-selected.png", "wait ide/code-selected.png",
          "wait \"Rocket Race\""], fixture="two-devices"),
    # The media library, a content package, downloaded and installed from the media chooser.
    Work("media library install",
         HOME + ["new-project", "wait ide/stage-selected.png", "tap ide/add.png", "wait \"Add something\"",
                 "frames 30", "drag \"From one of your published projects\" \"Add something\"", "frames 30",
                 "tap Farm", "wait \"Get it\""],
         ["tap \"Get it\"", "wait \"All done!\""]),
    Work("course install", HOME,
         ["tap common/home/firststeps/button.png", "until screen == coursedownloader screen", "tap TEXT_DOWNLOAD",
          "wait TEXT_COURSE_DOWNLOAD_START_COURSE"]),
    # The end of the first course's first puzzle, once the course is installed, writes the module's progress.
    Work("course progress",
         HOME + ["tap common/home/firststeps/button.png", "until screen == coursedownloader screen", "tap TEXT_DOWNLOAD",
                 "wait TEXT_COURSE_DOWNLOAD_START_COURSE", "tap TEXT_COURSE_DOWNLOAD_START_COURSE",
                 "until screen == coursechapterselector screen", "frames 120", "tap \"First steps\"",
                 "until screen == coursemoduleselector screen", "frames 60", "tap course/module-icon-intro.png",
                 "frames 240", "until screen == coursepuzzleplayer screen", "tap \"Start playing\"", "frames 60",
                 "drag 121,1412 500,1250", "frames 30", "drag 121,1412 481,1174", "frames 30"],
         ["tap ide/play.png", "wait \"Great job!\"", "frames 60", "tap course/button-levels.png",
          "until screen == coursemoduleselector screen", "frames 30"]),
]


# The log.

def read_log(path):
    records = []
    with open(path, "rb") as log:
        while True:
            line = log.readline()
            if not line:
                break
            record = json.loads(line)
            record["bytes"] = log.read(record["length"]) if record["length"] else b""
            records.append(record)
    return records


class Tree:
    """A folder tree as a file system keeps it: folders map names to inodes, files are bytes, links their targets."""

    def __init__(self):
        self.dirs = {}
        self.files = {}
        self.links = {}
        self.root = None
        # The files whose contents this tree alone holds, which it changes in place; the others it shares with a copy.
        self.owned = set()

    def copy(self):
        other = Tree()
        other.dirs = {inode: dict(entries) for inode, entries in self.dirs.items()}
        other.files = dict(self.files)
        other.links = self.links
        other.root = self.root
        self.owned.clear()
        return other

    def contents(self, inode):
        """The bytes of a file, for this tree to change."""
        if inode not in self.owned:
            self.files[inode] = bytearray(self.files.get(inode, b""))
            self.owned.add(inode)
        return self.files[inode]

    @staticmethod
    def walk(folder, ids):
        """The tree of `folder`; `ids` learns each real inode's id."""
        tree = Tree()
        tree.root = ids.new(os.lstat(folder).st_ino)
        tree.dirs[tree.root] = {}
        pending = [(folder, tree.root)]
        while pending:
            path, inode = pending.pop()
            for name in sorted(os.listdir(path)):
                child = os.path.join(path, name)
                facts = os.lstat(child)
                known = ids.known(facts.st_ino)
                node = known if known is not None else ids.new(facts.st_ino)
                tree.dirs[inode][name] = node
                if os.path.islink(child):
                    tree.links[node] = os.readlink(child)
                elif os.path.isdir(child):
                    tree.dirs[node] = {}
                    pending.append((child, node))
                else:
                    with open(child, "rb") as file:
                        tree.files[node] = file.read()
        return tree

    def write_to(self, folder):
        os.makedirs(folder)
        pending = [(folder, self.root)]
        while pending:
            path, inode = pending.pop()
            for name, node in self.dirs.get(inode, {}).items():
                child = os.path.join(path, name)
                if node in self.links:
                    os.symlink(self.links[node], child)
                elif node in self.dirs:
                    os.mkdir(child)
                    pending.append((child, node))
                else:
                    with open(child, "wb") as file:
                        file.write(self.files.get(node, b""))

    def digest(self):
        """The same for two trees that hold the same names, contents and links."""
        whole = hashlib.sha1()
        pending = [("", self.root)]
        while pending:
            path, inode = pending.pop()
            for name in sorted(self.dirs.get(inode, {})):
                node = self.dirs[inode][name]
                child = path + "/" + name
                if node in self.links:
                    whole.update(f"L{child}\0{self.links[node]}\0".encode())
                elif node in self.dirs:
                    whole.update(f"D{child}\0".encode())
                    pending.append((child, node))
                else:
                    whole.update(f"F{child}\0".encode() + hashlib.sha1(self.files.get(node, b"")).digest())
        return whole.hexdigest()


class Ids:
    """Real inode numbers to ids of our own: a number that the file system hands out again is a new inode."""

    def __init__(self):
        self.current = {}
        self.count = 0

    def new(self, real):
        self.count += 1
        self.current[real] = self.count
        return self.count

    def known(self, real):
        return self.current.get(real)

    def of(self, real):
        found = self.current.get(real)
        return found if found is not None else self.new(real)


class Op:
    """One change to the tree. `units` are what a sync makes stay: ("data", inode) or ("dir", inode)."""

    def __init__(self, kind, units, **fields):
        self.kind = kind
        self.units = units
        self.__dict__.update(fields)

    def apply(self, tree):
        if self.kind == "write":
            data = tree.contents(self.ino)
            if len(data) < self.offset:
                data.extend(bytes(self.offset - len(data)))
            data[self.offset:self.offset + len(self.data)] = self.data
        elif self.kind == "truncate":
            data = tree.contents(self.ino)
            if len(data) > self.size:
                del data[self.size:]
            else:
                data.extend(bytes(self.size - len(data)))
        elif self.kind == "content":
            tree.files[self.ino] = self.data
            tree.owned.discard(self.ino)
        elif self.kind in ("create", "link", "mkdir"):
            tree.dirs.setdefault(self.dir, {})[self.name] = self.ino
            if self.kind == "mkdir":
                tree.dirs.setdefault(self.ino, {})
        elif self.kind in ("unlink", "rmdir"):
            entries = tree.dirs.setdefault(self.dir, {})
            if entries.get(self.name) == self.ino:
                del entries[self.name]
        elif self.kind == "rename":
            if self.fromdir is not None:
                entries = tree.dirs.setdefault(self.fromdir, {})
                if self.exchange and self.replaced is not None:
                    entries[self.source] = self.replaced
                elif entries.get(self.source) == self.ino:
                    del entries[self.source]
            tree.dirs.setdefault(self.todir, {})[self.target] = self.ino


class Log:
    """The changes and syncs of a run, in order, with the marks that the tool set between commands."""

    def __init__(self, records, ids):
        self.ops = []
        self.syncs = []  # (index of the next op, unit)
        self.marks = {}  # name -> index of the next op
        self.blind = []
        self.replies = []  # [index of the next op, status line, body] of each reply of the service
        self._replying = {}  # connection -> the reply that goes out on it
        for record in records:
            self._add(record, ids)

    @functools.cache
    def uploads(self):
        """The uploads that the service answered, as (index of the next op, project id, version): from the moment
        that its reply began to go out, the device may take the upload as done."""
        found = []
        for index, status, body in self.replies:
            if status.split(b" ")[1:2] != [b"200"]:
                continue
            try:
                reply = json.loads(bytes(body))
            except ValueError:
                continue
            # An upload's reply names the project that was sent and the version it is now.
            if isinstance(reply, dict) and "sentid" in reply and isinstance(reply.get("version"), int):
                found.append((index, reply["sentid"], reply["version"]))
        return found

    def answered(self, point):
        """The latest version of each project whose upload the service had answered before change `point`."""
        found = {}
        for index, project, version in self.uploads():
            if index <= point:
                found[project] = max(version, found.get(project, 0))
        return found

    def _add(self, record, ids):
        kind = record["op"]
        if kind == "mark":
            self.marks[record["name"]] = len(self.ops)
        elif kind == "reply":
            # A write that begins with a status line begins a reply; the others carry on the one on their connection.
            connection = record["connection"]
            if record["bytes"].startswith(b"HTTP/1."):
                self._replying[connection] = [len(self.ops), record["bytes"].split(b"\r\n", 1)[0], bytearray()]
                self.replies.append(self._replying[connection])
            elif connection in self._replying:
                self._replying[connection][2] += record["bytes"]
        elif kind == "blind":
            if not any(unfollowed(record["path"]) for unfollowed in UNFOLLOWED):
                self.blind.append(record)
        elif kind in ("sync", "syncdir"):
            self.syncs.append((len(self.ops), ("data" if kind == "sync" else "dir", ids.of(record["ino"]))))
        elif kind == "write":
            inode = ids.of(record["ino"])
            data = record["bytes"]
            offset = record["offset"]
            while data:
                piece = PAGE - offset % PAGE
                self.ops.append(Op("write", [("data", inode)], ino=inode, offset=offset, data=data[:piece]))
                offset += piece
                data = data[piece:]
        elif kind == "truncate":
            inode = ids.of(record["ino"])
            self.ops.append(Op("truncate", [("data", inode)], ino=inode, size=record["size"]))
        elif kind == "content":
            inode = ids.new(record["ino"])
            self.ops.append(Op("content", [("data", inode)], ino=inode, data=record["bytes"]))
        elif kind in ("create", "mkdir"):
            folder = ids.of(record["dir"])
            inode = ids.new(record["ino"])
            self.ops.append(Op(kind, [("dir", folder)], dir=folder, name=record["name"], ino=inode))
        elif kind in ("link", "unlink", "rmdir"):
            folder = ids.of(record["dir"])
            self.ops.append(Op(kind, [("dir", folder)], dir=folder, name=record["name"], ino=ids.of(record["ino"])))
        elif kind == "rename":
            source = ids.of(record["fromdir"]) if record["fromdir"] >= 0 else None
            target = ids.of(record["todir"])
            replaced = ids.known(record["replaced"]) if record["replaced"] >= 0 else None
            units = [("dir", target)] + ([("dir", source)] if source is not None and source != target else [])
            self.ops.append(Op("rename", units, fromdir=source, source=record["from"], todir=target,
                               target=record["to"], ino=ids.of(record["ino"]), replaced=replaced,
                               exchange=record["exchange"]))


class Model:
    """Which changes a power cut keeps.

    f2fs, as a file system that promises no more than POSIX: of each file, what came before its last completed sync is
    there, and of what came after, any first part, page by page; of each folder, the same for its entries, which its own
    sync makes stay; files and folders each on their own. A rename belongs to the folder it leads into, and to the one
    it leaves.

    ext4, ordered: the entries of all folders form one journal, of which any first part is there, and every sync
    commits all of it up to then; the data of a file as for f2fs, except that a rename over an existing file brings
    the data written before it along (the file system's own care for replacing by rename).
    """

    def __init__(self, log, kind):
        self.log = log
        self.kind = kind
        self.unit_of = []
        for op in log.ops:
            if kind == "ext4" and op.units[0][0] == "dir":
                self.unit_of.append([("journal",)])
            else:
                self.unit_of.append(op.units)

    def crash_points(self):
        """Every moment just before a sync, and the end: a power cut between two syncs leaves a state that one just
        before the second also may."""
        points = sorted({index for index, _ in self.log.syncs} | {len(self.log.ops)})
        return points

    def pending(self, point):
        """For each unit, the changes before `point` that no sync made stay, in order."""
        synced_until = {}
        for index, unit in self.log.syncs:
            if index > point:
                break
            if self.kind == "ext4":
                synced_until[("journal",)] = index
            synced_until[unit] = index
        pending = {}
        forced = set()
        for index in range(point):
            units = self.unit_of[index]
            if any(synced_until.get(unit, -1) > index for unit in units):
                forced.add(index)
            else:
                pending.setdefault(units[0], []).append(index)
        return forced, pending

    def tree(self, base, point, forced, pending, kept):
        """The tree after a cut at `point`, keeping the first `kept[unit]` changes of each pending unit."""
        keep = set(forced)
        for unit, indices in pending.items():
            keep.update(indices[:kept.get(unit, 0)])
        if self.kind == "ext4":
            # Data written before a rename over another file stays with the rename.
            for index in list(keep):
                op = self.log.ops[index]
                if op.kind == "rename" and op.replaced is not None:
                    keep.update(i for i in range(index) if self.log.ops[i].units == [("data", op.ino)])
        tree = base.copy()
        for index in sorted(keep):
            self.log.ops[index].apply(tree)
        return tree


def states(model, base, rng, points, count_random, exhaustive_limit):
    """Yields (description, point, tree): at each of `points`, all states where they are few, else the one that kept
    all that was written and the one that kept only what was synced; then `count_random` at random moments."""
    for point in points:
        forced, pending = model.pending(point)
        units = sorted(pending, key=str)
        combinations = 1
        for unit in units:
            combinations *= len(pending[unit]) + 1
        if combinations <= exhaustive_limit:
            choices = [{}]
            for unit in units:
                choices = [dict(choice, **{str(unit): k}) for choice in choices for k in range(len(pending[unit]) + 1)]
            chosen = [{unit: choice[str(unit)] for unit in units} for choice in choices]
        else:
            chosen = [{unit: len(pending[unit]) for unit in units}, {}]
        for kept in chosen:
            yield (f"cut before change {point}, {kept_text(kept, pending)}", point,
                   model.tree(base, point, forced, pending, kept))
    total = len(model.log.ops)
    for _ in range(count_random):
        point = rng.randint(0, total)
        forced, pending = model.pending(point)
        kept = {unit: rng.randint(0, len(indices)) for unit, indices in pending.items()}
        yield (f"at random, cut before change {point}, {kept_text(kept, pending)}", point,
               model.tree(base, point, forced, pending, kept))


def chosen_points(model, log, rng, count):
    """The moments to cut at: all of them, or `count` of them with those around the acknowledgement among them, and
    the first after each reply of the service to an upload of the work."""
    points = model.crash_points()
    if count is None or len(points) <= count:
        return points
    start = log.marks.get("start", 0)
    acknowledged = log.marks.get("acknowledged", len(log.ops))
    during = [point for point in points if start <= point <= acknowledged]
    after = [point for point in points if point > acknowledged]
    first = set(during[:1] + during[-1:] + after[:1])
    first |= {min(point for point in points if point >= index) for index, _, _ in log.uploads() if index >= start}
    rest = [point for point in during if point not in first]
    return sorted(first | set(rng.sample(rest, max(0, min(len(rest), count - len(first))))))


def kept_text(kept, pending):
    partial = [f"{' '.join(map(str, unit))} {kept.get(unit, 0)}/{len(indices)}" for unit, indices in pending.items()
               if kept.get(unit, 0) != len(indices)]
    if not partial:
        return "all kept"
    more = f" and {len(partial) - 4} more" if len(partial) > 4 else ""
    return "kept of the unsynced changes: " + ", ".join(partial[:4]) + more


# What the app finds.

def file_at(tree, path):
    inode = tree.root
    for name in path.split("/"):
        inode = tree.dirs.get(inode, {}).get(name)
        if inode is None:
            return None
    return inode


def listing(tree, path):
    inode = file_at(tree, path)
    return tree.dirs.get(inode, {}) if inode is not None else {}


def paths_of(folder):
    found = set()
    for where, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(where, name), folder))
    return found


def version_of(project):
    """The documents of a project folder, which make it one version or another; None when it has none."""
    try:
        with open(os.path.join(project, "index.json"), "rb") as file:
            documents = {"index.json": file.read()}
    except OSError:
        return None
    for level in range(1, level_count(documents["index.json"])):
        relative = f"level/{level}/index.json"
        try:
            with open(os.path.join(project, relative), "rb") as file:
                documents[relative] = file.read()
        except OSError:
            documents[relative] = b""
    return digest_of(documents)


MEDIA = ("assets", "commit")


def media_of(project):
    """The pictures and sounds of a project folder, by name, with a digest of each."""
    found = {}
    for media in MEDIA:
        where = os.path.join(project, media)
        for name in os.listdir(where) if os.path.isdir(where) else []:
            try:
                with open(os.path.join(where, name), "rb") as file:
                    found[name] = hashlib.sha1(file.read()).hexdigest()
            except OSError:
                pass
    return found


def names_in_documents(project):
    """Every text of a project's documents, among which are the names of the media it uses."""
    found = set()
    pending = []
    for where, _, names in os.walk(project):
        for name in names:
            if is_document(os.path.relpath(os.path.join(where, name), project)):
                try:
                    with open(os.path.join(where, name), "rb") as file:
                        pending.append(json.loads(file.read()))
                except (OSError, ValueError):
                    pass
    while pending:
        value = pending.pop()
        if isinstance(value, dict):
            pending.extend(value.values())
        elif isinstance(value, list):
            pending.extend(value)
        elif isinstance(value, str):
            found.add(value)
    return found


def level_count(document):
    """How many levels a project's document lists; a level's folder beyond them is one that was never saved."""
    try:
        levels = json.loads(document).get("project", {}).get("levels")
    except (ValueError, AttributeError):
        return 1
    return len(levels) if isinstance(levels, list) and levels else 1


def is_document(relative):
    return relative == "index.json" or (relative.startswith("level/") and relative.endswith("/index.json"))


def digest_of(documents):
    whole = hashlib.sha1()
    for relative in sorted(documents, key=lambda path: (os.path.dirname(path), os.path.basename(path))):
        whole.update(relative.encode() + b"\0" + documents[relative])
    return whole.hexdigest()


def folders_in(tree):
    """The version of each project folder of a tree, and whether it is marked to hold unsent work."""
    found = {}
    for parent in (PROJECTS, TEMP_PROJECTS):
        for name, node in listing(tree, parent).items():
            documents = {}
            pending = [("", node)]
            while pending:
                prefix, inode = pending.pop()
                for entry, child in tree.dirs.get(inode, {}).items():
                    if child in tree.dirs:
                        pending.append((prefix + entry + "/", child))
                    elif is_document(prefix + entry):
                        documents[prefix + entry] = tree.files.get(child, b"")
            if "index.json" in documents:
                count = level_count(documents["index.json"])
                listed = {relative: content for relative, content in documents.items()
                          if relative == "index.json" or int(relative.split("/")[1]) < count}
                for level in range(1, count):
                    listed.setdefault(f"level/{level}/index.json", b"")
                entries = tree.dirs.get(node, {})
                marked = "local.txt" in entries or \
                    tree.files.get(entries.get("syncing.txt"), b"").decode(errors="replace") in ("DSND", "SEND")
                found[f"{parent}/{name}"] = (digest_of(listed), marked)
    return found


def versions_in(tree):
    """The versions of the project folders of a tree, by project id."""
    found = {}
    for folder, (version, _) in folders_in(tree).items():
        found.setdefault(folder.rsplit("/", 1)[1], set()).add(version)
    return found


class Moment:
    """What the app held at a moment of the run, with no power cut: the version of each project folder, and whether
    it was marked to be sent."""

    def __init__(self, folders):
        self.projects = {folder: version for folder, (version, _) in folders.items()}
        self.unsent = {folder: marked for folder, (_, marked) in folders.items()}


def history(log, base):
    """For each project id, the versions it held and the first change after which it held each; and the moments at
    which what the folders held changed, as (index of the next change, `Moment`)."""
    held = {}
    tree = base.copy()
    folders = folders_in(tree)
    moments = [(0, Moment(folders))]
    for folder, (version, _) in folders.items():
        held.setdefault(folder.rsplit("/", 1)[1], {}).setdefault(version, 0)
    for index, op in enumerate(log.ops):
        op.apply(tree)
        if op.kind in ("write", "truncate", "content", "rename", "create", "link", "mkdir", "unlink", "rmdir"):
            now = folders_in(tree)
            if now == folders:
                continue
            folders = now
            moments.append((index + 1, Moment(folders)))
            for folder, (version, _) in folders.items():
                held.setdefault(folder.rsplit("/", 1)[1], {}).setdefault(version, index + 1)
    return held, moments


def moment_at(moments, point):
    """What the folders held just before change `point`."""
    found = moments[0][1]
    for index, moment in moments:
        if index > point:
            break
        found = moment
    return found


def unsent(project):
    """Whether the app takes the folder to hold work that the service does not have."""
    if os.path.exists(os.path.join(project, "local.txt")):
        return True
    try:
        with open(os.path.join(project, "syncing.txt")) as file:
            return file.read() in ("DSND", "SEND")
    except OSError:
        return False


def reads_as_object(path):
    try:
        with open(path, "rb") as file:
            return isinstance(json.loads(file.read()), dict)
    except (OSError, ValueError):
        return False


def devices_of(folders):
    """The install id and the user's token of each device whose data folder is among `folders`, as the app sends
    them to the service."""
    found = []
    for folder in folders:
        database = os.path.join(folder, "device", "_docs", "userdata.dat")
        if not os.path.exists(database):
            continue
        # Read from a copy, which may play back its log, so that the folder stays as the run left it.
        with tempfile.TemporaryDirectory(dir=SCRATCH) as copy:
            for suffix in ("", "-wal", "-journal"):
                if os.path.exists(database + suffix):
                    shutil.copyfile(database + suffix, os.path.join(copy, "userdata.dat" + suffix))
            with contextlib.closing(sqlite3.connect(os.path.join(copy, "userdata.dat"))) as connection:
                prefs = dict(connection.execute("SELECT name, value FROM prefs WHERE name IN ('guid', 'user.token')"))
        if prefs.get("guid"):
            found.append((prefs["guid"], prefs.get("user.token", "")))
    return found


class ServiceLook:
    """What the service serves from a data folder once it has started on it, asked over HTTPS as the app asks: the
    projects that it lists to each device of the run, with their versions, and the files of the archive of each."""

    def __init__(self, build, folder, place, devices):
        self.listed = {}  # project id -> version
        self.archives = {}  # project id -> {name: digest}, or None where what it serves is no whole archive
        self.faults = []
        command = [os.path.join(build, "bin", "vexlor-service"), "--data", os.path.join(place.path, "service"),
                   "--listen", "127.0.0.1:0"]
        # What it says of each request goes to a file, which no full pipe can hold up.
        with tempfile.TemporaryFile(dir=SCRATCH) as said, place.at(folder) as (prefix, seen), \
                Scratch.child(prefix + command, stdout=subprocess.PIPE, stderr=said) as service:
            address = self._address(service)
            if not address:
                said.seek(0)
                self.faults.append(f"the service did not start: {said.read()[-2000:].decode(errors='replace')}")
                return
            trusted = ssl.create_default_context(cafile=os.path.join(seen, "service", "certificate.pem"))
            trusted.check_hostname = False
            for install, token in devices:
                self._look(address, trusted, install, token)

    @staticmethod
    def _address(service):
        """Where the service listens, once it says so."""
        ready, _, _ = select.select([service.stdout], [], [], 120)
        line = service.stdout.readline().decode(errors="replace") if ready else ""
        return line.split()[-1] if line.startswith("Listening on ") else None

    def _ask(self, address, trusted, method, path, install, token):
        request = urllib.request.Request(f"https://{address}{path}{'&' if '?' in path else '?'}"
                                         f"{urllib.parse.urlencode({'id': install})}", method=method,
                                         data=b"" if method == "POST" else None)
        if token:
            request.add_header("X-Vexlor-Authorization", f"t={token}")
        try:
            with urllib.request.urlopen(request, context=trusted, timeout=60) as reply:
                return reply.read()
        except urllib.error.HTTPError as error:
            # A state cut before the device signed in holds no such user, nor anything of theirs.
            if error.code != 401 or "getprojectlist" not in path:
                self.faults.append(f"the service did not answer {path}: {error}")
            return None
        except OSError as error:
            self.faults.append(f"the service did not answer {path}: {error}")
            return None

    def _look(self, address, trusted, install, token):
        body = self._ask(address, trusted, "POST", "/app/getprojectlist?limit=1000", install, token)
        try:
            listed = json.loads(body)["list"] if body is not None else []
        except (ValueError, KeyError, TypeError):
            self.faults.append("the service's list of projects does not read")
            return
        for record in listed:
            project = record.get("id")
            self.listed[project] = record.get("version", 0)
            archive = self._ask(address, trusted, "GET", f"/app/getproject?pid={project}", install, token)
            self.archives[project] = archive_digests(archive) if archive is not None else None


def archive_digests(archive):
    """The files of an archive, with a digest of each; None when it is no archive or a file of it does not read."""
    try:
        with zipfile.ZipFile(io.BytesIO(archive)) as whole:
            return {name: hashlib.sha1(whole.read(name)).hexdigest() for name in whole.namelist()}
    except (zipfile.BadZipFile, zlib.error, OSError, EOFError):
        return None


class Place:
    """Lays a state out at the path where its run was made, so that the full paths that the app keeps in its files
    lead where they led. In a mount namespace of its own, each process sees its state there while others see theirs;
    where there are no such namespaces, the state is moved there, one at a time."""

    lock = threading.Lock()
    prefix = None  # the command that gives a process a mount namespace of its own; [] where there is none

    def __init__(self, path):
        self.path = path
        self.turn = threading.Lock()

    @classmethod
    def namespace(cls):
        with cls.lock:
            if cls.prefix is None:
                command = ["unshare", "--mount"] + ([] if os.geteuid() == 0 else ["--user", "--map-root-user"])
                with tempfile.TemporaryDirectory(dir=SCRATCH) as folder:
                    os.mkdir(os.path.join(folder, "a"))
                    os.mkdir(os.path.join(folder, "b"))
                    try:
                        works = subprocess.run(command + ["--", "sh", "-c", BIND + " true", *(os.path.join(folder, name)
                                                                                             for name in "ab")],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
                    except OSError:
                        works = False
                cls.prefix = command if works else []
            return cls.prefix

    @contextlib.contextmanager
    def at(self, folder):
        """Yields what runs a command on `folder` as if it lay at the run's path, and where the tool finds the folder
        meanwhile."""
        if folder == self.path:
            yield [], folder
        elif self.namespace():
            yield self.namespace() + ["--", "sh", "-c", BIND + ' exec "$@"', folder, self.path], folder
        else:
            with self.turn:
                os.rmdir(self.path)
                os.rename(folder, self.path)
                try:
                    yield [], self.path
                finally:
                    os.rename(self.path, folder)
                    os.mkdir(self.path)


# Binds the folder "$0" at "$1" and runs the rest of the command there.
BIND = 'mount --bind "$0" "$1" && shift &&'


class Look:
    """What the app finds in a data folder once it has started on it, laid out where the run was made: the start-up's
    work (restores finished, what a kill left cleared away, migrations) is done before anything is looked at."""

    def __init__(self, build, folder, place, devices=None):
        driver = os.path.join(build, "bin", "vexlor-drive")
        environment = dict(os.environ, LANGUAGE="", LC_ALL="C.UTF-8", SDL_VIDEODRIVER="offscreen",
                           SDL_AUDIODRIVER="dummy")
        environment.pop("LP_NUM_THREADS", None)
        with place.at(folder) as (prefix, _), \
                Scratch.child(prefix + [driver, "--data", place.path, "--offline"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=environment) as run:
            try:
                # A busy machine may take its time over the start-up: that is no loss.
                output, errors = run.communicate(f"patience 120\n{STARTED}\nstore\n", timeout=240)
            except subprocess.TimeoutExpired:
                output, errors = "", "the app did not answer in 240 seconds"
        replies = [json.loads(line) for line in output.splitlines() if line.startswith("{")][1:]
        if len(replies) < 2:
            self.store = {"ok": False, "error": errors[-2000:]}
        elif not replies[0].get("ok"):
            self.store = {"ok": False, "error": f"it did not finish starting: {replies[0].get('error')}"}
        else:
            self.store = replies[1]
        self.projects = {}
        self.unsent = {}
        self.media = {}
        self.named = {}
        for parent in (PROJECTS, TEMP_PROJECTS):
            where = os.path.join(folder, parent)
            for name in sorted(os.listdir(where)) if os.path.isdir(where) else []:
                path = os.path.join(where, name)
                self.projects[f"{parent}/{name}"] = version_of(path)
                self.unsent[f"{parent}/{name}"] = unsent(path)
                self.media[f"{parent}/{name}"] = media_of(path)
                self.named[f"{parent}/{name}"] = names_in_documents(path)
        self.files = {path for path in paths_of(folder) if not any(mark in "/" + path for mark in TRANSIENT)}
        # The service, where the work is its own too, on the same state: its start-up's work done as well.
        self.service = ServiceLook(build, folder, place, devices) if devices is not None else None
        self.courses = {}
        courses = os.path.join(folder, "device", "_app", "courses")
        for name in sorted(os.listdir(courses)) if os.path.isdir(courses) else []:
            if os.path.isdir(os.path.join(courses, name)) and not name.startswith(".unfinished-"):
                self.courses[name] = reads_as_object(os.path.join(courses, name, "course.json"))

    def opened(self):
        return set(self.store.get("opened", []))


def service_losses(now, after, answered):
    """What the service lost of the uploads that it had answered (`answered`: the version of each project), and
    where it serves an archive that is not whole or not the one of the version that it lists."""
    if now.service is None:
        return []
    found = list(now.service.faults)
    for project, version in sorted(answered.items()):
        listed = now.service.listed.get(project)
        if listed is None:
            found.append(f"the service no longer lists {project}, whose upload it answered")
        elif listed < version:
            found.append(f"the service lists version {listed} of {project}, but it answered the upload of {version}")
    for project, files in sorted(now.service.archives.items()):
        if files is None:
            found.append(f"the service lists {project} but serves no whole archive of it")
        elif now.service.listed.get(project) == after.service.listed.get(project) and \
                files != after.service.archives.get(project):
            found.append(f"the service serves other files of {project} than those of the version it lists")
    return found


def losses(now, before, start, after, acknowledged, earlier=None, begun=True, moment=None, answered=None):
    """What the state `now` lost, against the folder before the run, when the work began, and after it. `earlier` are
    the versions of each project that it held before the cut, while the work had not yet begun, which a cut may
    leave as well; `moment` is what the folders held when the power went (a version that was unsent then, or is
    still unsent after the work, must be marked so); `answered`, the uploads that the service had answered by then."""
    found = []
    if not now.store.get("ok"):
        return [f"the app did not start or look: {now.store.get('error', '')}"]
    if now.store.get("damaged"):
        found.append(f"projects that do not open: {now.store['damaged']}")
    if not now.store.get("progress"):
        found.append(f"the progress does not read: {now.store.get('progressFaults')}")
    kept = before.opened() & after.opened()
    if kept - now.opened():
        found.append(f"projects lost: {sorted(kept - now.opened())}")
    whole = len([v for v in now.projects.values() if v])
    if whole < min(len([v for v in before.projects.values() if v]), len([v for v in after.projects.values() if v])):
        found.append("a project folder is gone or has no document")
    # A project is known by its id: its first save moves it from the temporary projects to the user's.
    def versions(then, project):
        return {version for folder, version in then.projects.items() if folder.endswith("/" + project)}

    for folder, version in now.projects.items():
        project = folder.rsplit("/", 1)[1]
        if acknowledged:
            choices = versions(after, project)
        else:
            choices = versions(before, project) | versions(start, project) | versions(after, project)
            choices |= (earlier or {}).get(project, set())
        if not choices:
            continue  # made and dropped during the work, and never saved
        if version not in choices and not (acknowledged and folder not in after.projects):
            found.append(f"{folder} is {'neither the version before nor' if not acknowledged else 'not'} the one "
                         "after the work")
        elif not now.unsent[folder] and not (version == after.projects.get(folder) and not after.unsent.get(folder)) \
                and any(version == then.projects.get(folder) and then.unsent.get(folder)
                        for then in ((moment or before, start, after) if begun else (moment or before, after))):
            found.append(f"{folder} holds unsent work but is not marked so")
    # Media are named by their content: a file of a name that a document uses holds what it held in any run.
    for folder, names in now.named.items():
        project = folder.rsplit("/", 1)[1]
        for name in sorted(names):
            written = next((then.media[known][name] for then in (after, start, before) for known in then.media
                            if known.endswith("/" + project) and name in then.media[known]), None)
            if written and now.media[folder].get(name) != written:
                found.append(f"{folder} uses {name}, which is {'not whole' if name in now.media[folder] else 'gone'}")
    if acknowledged:
        for folder, version in after.projects.items():
            if version and version not in versions(now, folder.rsplit("/", 1)[1]):
                found.append(f"{folder} lost the version that the work wrote")
    found += service_losses(now, after, answered or {})
    found += [f"the course {course} is there but its manifest does not read" for course, whole in now.courses.items()
              if not whole]
    if acknowledged:
        found += [f"the course {course} is gone" for course in after.courses if course not in now.courses]
    for field in ("modules", "stars"):
        least = after.store.get(field, 0) if acknowledged else before.store.get(field, 0)
        if now.store.get(field, 0) < least:
            found.append(f"{field}: {now.store.get(field)} of {least}")
    gone = (before.files & after.files) - now.files
    if gone:
        found.append(f"files deleted: {sorted(gone)[:5]}")
    return found


# A run.

def driver_environment(build, folder, log):
    environment = dict(os.environ, LANGUAGE="", LC_ALL="C.UTF-8", SDL_VIDEODRIVER="offscreen",
                       SDL_AUDIODRIVER="dummy", LD_PRELOAD=os.path.join(build, "lib", "vexlor-powercut-recorder.so"),
                       VEXLOR_POWERCUT_ROOT=folder, VEXLOR_POWERCUT_LOG=log)
    environment.pop("LP_NUM_THREADS", None)
    return environment


def mark(log, name):
    with open(log, "ab") as file:
        record = json.dumps({"op": "mark", "name": name, "pid": 0, "length": 0})
        file.write(record.encode() + b"\n")


def record(build, work, scratch, ignored_syncs=()):
    """Runs the work with the recorder; gives the folder's tree before, the log, and the folder after."""
    folder = os.path.realpath(os.path.join(scratch, "run"))
    shutil.copytree(work.fixture, folder, symlinks=True)
    log = os.path.join(scratch, "log")
    open(log, "wb").close()
    ids = Ids()
    base = Tree.walk(folder, ids)
    with Scratch.child([os.path.join(build, "bin", "vexlor-drive"), "--data", folder] + work.options,
                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                       env=driver_environment(build, folder, log)) as driver:

        def run(line):
            driver.stdin.write(line + "\n")
            driver.stdin.flush()
            reply = json.loads(driver.stdout.readline() or '{"ok": false, "error": "no reply"}')
            if not reply.get("ok"):
                raise RuntimeError(f"{work.name}: \"{line}\" failed: {reply.get('error')}")

        for line in work.prelude:
            run(line.replace("{scratch}", scratch).replace("{data}", folder))
        mark(log, "start")
        for line in work.act:
            run(line.replace("{scratch}", scratch).replace("{data}", folder))
        mark(log, "acknowledged")
        driver.stdin.close()
        driver.wait(timeout=240)
    records = [record for record in read_log(log) if record["op"] not in ignored_syncs]
    return base, Log(records, ids), folder


def try_work(build, work, args, rng, report):
    scratch = Scratch.make()
    kept = 0
    try:
        base, log, run_folder = record(build, work, scratch, args.as_if_without)
        if log.blind:
            report(f"{work.name}: the recorder could not follow {log.blind[:3]}")
            return 0, 1
        # Every folder that the app is started on, the run's own too, is laid out where the run was made.
        after_folder = os.path.join(scratch, "after")
        os.rename(run_folder, after_folder)
        os.mkdir(run_folder)
        place = Place(run_folder)
        before_folder = os.path.join(scratch, "before")
        base.write_to(before_folder)
        start_folder = os.path.join(scratch, "start")
        log_start = log.marks.get("start", 0)
        start_tree = base.copy()
        for op in log.ops[:log_start]:
            op.apply(start_tree)
        start_tree.write_to(start_folder)
        # Where the service answered uploads, it is started on each state too, and asked by the devices of the run.
        devices = devices_of([after_folder, os.path.join(scratch, "device-b")]) if log.uploads() else None
        with concurrent.futures.ThreadPoolExecutor(3) as looks:
            before, start, after = looks.map(lambda folder: Look(args.build, folder, place, devices),
                                             (before_folder, start_folder, after_folder))
        itself = losses(after, before, start, after, True, answered=log.answered(len(log.ops)))
        if itself:
            report(f"{work.name}: the work itself lost something: {itself}")
            return 0, 1
        acknowledged_at = log.marks.get("acknowledged", len(log.ops))
        past, moments = history(log, base)
        tried = set()
        failures = 0
        count = 0
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            running = set()

            def collect(until):
                nonlocal failures, kept
                while len(running) > until:
                    done, _ = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
                    for job in done:
                        running.discard(job)
                        found, description, folder = job.result()
                        if found:
                            failures += 1
                            if failures <= 10:
                                report(f"{work.name}: {description}: {'; '.join(found)}" +
                                       (f" (kept in {folder})" if args.keep and kept < KEPT else ""))
                        if found and args.keep and kept < KEPT:
                            kept += 1
                        else:
                            shutil.rmtree(folder, ignore_errors=True)

            for model_kind in ("ext4", "f2fs"):
                model = Model(log, model_kind)
                points = chosen_points(model, log, rng, args.points)
                for description, point, tree in states(model, base, rng, points, args.random, args.exhaustive):
                    acknowledged = point >= acknowledged_at
                    earlier = {project: {version for version, since in held.items() if since <= min(point, log_start)}
                               for project, held in past.items()}
                    key = (tree.digest(), acknowledged, point < log_start)
                    if key in tried:
                        continue
                    tried.add(key)
                    count += 1
                    collect(2 * args.jobs)
                    Scratch.ensure_room()
                    folder = os.path.join(scratch, f"state-{count}")
                    tree.write_to(folder)
                    running.add(pool.submit(check_state, args.build, folder, place, devices, before, start, after,
                                            acknowledged, earlier, point >= log_start, moment_at(moments, point),
                                            log.answered(point), f"{model_kind}, {description}"))
            collect(0)
        report(f"{work.name}: {len(log.ops)} changes, {len(log.syncs)} syncs; {count} states tried, "
               f"{failures} lost something")
        return count, failures
    finally:
        if kept:
            report(f"{work.name}: the run, the folders before and after it and {kept} states kept in {scratch}")
            Scratch.release(scratch)
        else:
            Scratch.remove(scratch)


def check_state(build, folder, place, devices, before, start, after, acknowledged, earlier, begun, moment, answered,
                description):
    return (losses(Look(build, folder, place, devices), before, start, after, acknowledged, earlier, begun, moment,
                   answered), description, folder)


class Scratch:
    """The scratch folders of this process, removed when it ends however it ends; those of a process that is gone,
    which a kill left behind, are removed when the next one starts."""

    PREFIX = "powercut-"
    lock = threading.RLock()  # the handler of a signal may take it again
    folders = set()
    children = set()

    @classmethod
    @contextlib.contextmanager
    def child(cls, command, **options):
        """A process of the app, ended if it is still running when the caller is done with it."""
        process = subprocess.Popen(command, **options)
        with cls.lock:
            cls.children.add(process)
        try:
            yield process
        finally:
            if process.poll() is None:
                process.kill()
            process.wait()
            for stream in (process.stdin, process.stdout, process.stderr):
                if stream:
                    stream.close()
            with cls.lock:
                cls.children.discard(process)

    @classmethod
    def make(cls):
        folder = tempfile.mkdtemp(prefix=f"{cls.PREFIX}{os.getpid()}-", dir=SCRATCH)
        with cls.lock:
            cls.folders.add(folder)
        return folder

    @classmethod
    def release(cls, folder):
        with cls.lock:
            cls.folders.discard(folder)

    @classmethod
    def remove(cls, folder):
        shutil.rmtree(folder, ignore_errors=True)
        cls.release(folder)

    @classmethod
    def remove_all(cls):
        with cls.lock:
            folders, cls.folders = cls.folders, set()
        for folder in folders:
            shutil.rmtree(folder, ignore_errors=True)

    @classmethod
    def ensure_room(cls):
        if shutil.disk_usage(SCRATCH).free < SPARE:
            raise RuntimeError(f"{SCRATCH} has less than {SPARE >> 20} MiB free: no more states are made")

    @classmethod
    def sweep(cls):
        """Removes the scratch folders of processes that are gone."""
        for name in os.listdir(SCRATCH):
            owner = name[len(cls.PREFIX):].split("-", 1)[0]
            if not name.startswith(cls.PREFIX) or not owner.isdigit() or int(owner) == os.getpid():
                continue
            try:
                os.kill(int(owner), 0)
            except ProcessLookupError:
                shutil.rmtree(os.path.join(SCRATCH, name), ignore_errors=True)
            except PermissionError:
                pass  # another user's

    @classmethod
    def on_signal(cls, number, _frame):
        with cls.lock:
            children = list(cls.children)
        for process in children:
            process.kill()
        for process in children:
            process.wait()
        cls.remove_all()
        os._exit(128 + number)




def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--sample", action="store_true", help="few states, for ./test")
    parser.add_argument("--random", type=int, default=2000, help="states at random moments, for each model")
    parser.add_argument("--exhaustive", type=int, default=256,
                        help="at a sync, all states when there are no more than this many")
    parser.add_argument("--points", type=int, default=None, help="cut at this many moments of syncing (all)")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--jobs", type=int, default=None,
                        help=f"states tried at once (3), or pieces of work side by side ({SIDE_BY_SIDE})")
    parser.add_argument("--work", nargs="*", help="names of pieces of work (all)")
    parser.add_argument("--as-if-without", nargs="*", default=(), choices=("sync", "syncdir"),
                        help="drop these syncs from the log, as if the app made none: the tool must then find losses")
    parser.add_argument("--side-by-side", action="store_true", help="run the pieces of work at the same time")
    parser.add_argument("--keep", action="store_true",
                        help=f"keep the folders of the first {KEPT} states of each piece of work that lost something")
    args = parser.parse_args()
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, Scratch.on_signal)
    Scratch.sweep()
    if args.sample:
        # The app takes its seconds to start on each state: a few states of each piece of work.
        args.random = min(args.random, 1)
        args.exhaustive = min(args.exhaustive, 2)
        args.points = min(args.points or 3, 3)
        args.side_by_side = True
    seed = args.seed if args.seed is not None else int(time.time())
    print(f"seed {seed}", flush=True)
    works = [work for work in WORKS if not args.work or work.name in args.work]
    unknown = set(args.work or ()) - {work.name for work in works}
    if unknown:
        parser.error(f"no such piece of work: {', '.join(sorted(unknown))}")
    # Each piece of work draws from a source of its own, so that a run of one repeats its part of a run of all.
    pairs = [(work, random.Random(f"{seed} {work.name}")) for work in works]
    # The pieces of work run side by side, the states of each one after another. Most of a piece's time is the app's
    # frames on the way to it, which wait on the clock more than on a processor.
    side_by_side = min(args.jobs if args.jobs else SIDE_BY_SIDE, len(works)) if args.side_by_side else 1
    # Side by side, each piece tries three states at once where each can lie at the run's path in a namespace of its
    # own, for they mostly wait for the app's start-up; one where they take turns there.
    args.jobs = (3 if Place.namespace() else 1) if side_by_side > 1 else args.jobs or 3
    pairs.sort(key=lambda pair: len(pair[0].prelude) + len(pair[0].act), reverse=True)  # the longest first
    with concurrent.futures.ThreadPoolExecutor(side_by_side) as pool:
        results = list(pool.map(lambda pair: try_work(args.build, pair[0], args, pair[1],
                                                      lambda line: print(line, flush=True)), pairs))
    total = sum(tried for tried, _ in results)
    failures = sum(lost for _, lost in results)
    print(f"{total} states tried, {failures} lost something (seed {seed})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
