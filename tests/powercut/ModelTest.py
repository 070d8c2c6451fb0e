"""The states that the tool makes from a log, for the ways of replacing a file that a power cut treats differently."""

import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import powercut  # noqa: E402

ROOT, FILE, DRAFT = 1, 2, 3


def record(op, **fields):
    return dict(fields, op=op, length=len(fields.get("bytes", b"")), bytes=fields.get("bytes", b""))


def replacing(sync_file, sync_dir):
    """A draft written, perhaps synced, renamed over the file, and perhaps its folder synced."""
    records = [record("create", dir=ROOT, name=".unfinished-1-1", ino=DRAFT),
               record("write", ino=DRAFT, offset=0, bytes=b"new")]
    if sync_file:
        records.append(record("sync", ino=DRAFT))
    records.append(record("rename", fromdir=ROOT, todir=ROOT, ino=DRAFT, replaced=FILE, exchange=0,
                          **{"from": ".unfinished-1-1", "to": "doc"}))
    if sync_dir:
        records.append(record("syncdir", ino=ROOT))
    return records


def contents(records, kind):
    """What "doc" may hold after a power cut once the work is done."""
    ids = powercut.Ids()
    base = powercut.Tree()
    base.root = ids.new(ROOT)
    base.dirs[base.root] = {"doc": ids.new(FILE)}
    base.files[base.dirs[base.root]["doc"]] = b"old"
    log = powercut.Log(records, ids)
    model = powercut.Model(log, kind)
    found = set()
    for _, _, tree in powercut.states(model, base, random.Random(1), [len(log.ops)], 0, 1 << 10):
        inode = tree.dirs[tree.root].get("doc")
        found.add(bytes(tree.files.get(inode, b"")) if inode is not None else None)
    return found


class ModelTest(unittest.TestCase):
    def test_a_power_cut_keeps_what_each_way_of_replacing_promises(self):
        cases = [
            # sync of the draft, sync of the folder, model: what the file may hold at the end
            # A rename may stay while the data before it is lost: the file is empty.
            (False, False, "f2fs", {b"old", b"new", b""}),
            (True, False, "f2fs", {b"old", b"new"}),
            (True, True, "f2fs", {b"new"}),
            # ext4 writes the data of a file renamed over another with the rename.
            (False, False, "ext4", {b"old", b"new"}),
            (True, True, "ext4", {b"new"}),
        ]
        for sync_file, sync_dir, kind, expected in cases:
            with self.subTest(sync_file=sync_file, sync_dir=sync_dir, kind=kind):
                found = contents(replacing(sync_file, sync_dir), kind)
                self.assertEqual(found, expected)

    def test_a_write_may_reach_the_disk_in_part_page_by_page(self):
        ids = powercut.Ids()
        base = powercut.Tree()
        base.root = ids.new(ROOT)
        base.dirs[base.root] = {"doc": ids.new(FILE)}
        base.files[base.dirs[base.root]["doc"]] = b""
        log = powercut.Log([record("write", ino=FILE, offset=0, bytes=b"a" * (2 * powercut.PAGE + 1))], ids)
        model = powercut.Model(log, "f2fs")
        lengths = {len(tree.files[2]) for _, _, tree in powercut.states(model, base, random.Random(1),
                                                                        model.crash_points(), 0, 16)}
        self.assertEqual(lengths, {0, powercut.PAGE, 2 * powercut.PAGE, 2 * powercut.PAGE + 1})


class RepliesTest(unittest.TestCase):
    def test_an_upload_counts_from_the_moment_its_reply_began_to_go_out(self):
        def written(connection, data):
            return record("reply", connection=connection, bytes=data)

        head = b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n"
        records = [
            record("create", dir=ROOT, name="a", ino=FILE),
            # A list that is no upload, and an upload's reply whose body comes on the same connection a change later.
            written(7, head), written(7, b'{"result":true,"list":[]}'),
            written(8, head), record("write", ino=FILE, offset=0, bytes=b"x"),
            written(8, b'{"result":true,"id":"p1","sentid":"p1","version":3}'),
            record("sync", ino=FILE),
            # A refused upload answers nothing.
            written(7, b"HTTP/1.1 409 Conflict\r\n\r\n"), written(7, b'{"sentid":"p2","version":1}'),
            record("write", ino=FILE, offset=1, bytes=b"y"),
            written(7, head), written(7, b'{"result":true,"sentid":"p1","version":4}'),
        ]
        ids = powercut.Ids()
        ids.new(ROOT)
        log = powercut.Log(records, ids)
        self.assertEqual(log.uploads(), [(1, "p1", 3), (3, "p1", 4)])
        self.assertEqual([log.answered(point) for point in range(4)], [{}, {"p1": 3}, {"p1": 3}, {"p1": 4}])


class PlaceTest(unittest.TestCase):
    def test_a_state_is_seen_at_the_run_s_path_while_it_is_looked_at(self):
        with tempfile.TemporaryDirectory() as where:
            run, state = os.path.join(where, "run"), os.path.join(where, "state")
            os.mkdir(run)
            os.mkdir(state)
            with open(os.path.join(state, "mark"), "w") as file:
                file.write("state")
            saved = powercut.Place.prefix
            try:
                for isolated in (True, False):
                    if isolated and not powercut.Place.namespace():
                        continue  # no mount namespaces here
                    with self.subTest(isolated=isolated):
                        powercut.Place.prefix = powercut.Place.prefix if isolated else []
                        with powercut.Place(run).at(state) as (prefix, seen):
                            shown = subprocess.run(prefix + ["cat", os.path.join(run, "mark")], capture_output=True,
                                                   text=True).stdout
                            self.assertTrue(os.path.exists(os.path.join(seen, "mark")))
                        self.assertEqual(shown, "state")
                        self.assertEqual(os.listdir(run), [])
                        self.assertEqual(os.listdir(state), ["mark"])
            finally:
                powercut.Place.prefix = saved


class ScratchTest(unittest.TestCase):
    def test_a_run_removes_what_a_killed_run_left_and_keeps_what_a_live_one_uses(self):
        with tempfile.TemporaryDirectory() as where:
            saved, powercut.SCRATCH = powercut.SCRATCH, where
            try:
                gone = subprocess.Popen(["true"])
                gone.wait()
                with subprocess.Popen(["sleep", "30"]) as live:
                    names = [f"powercut-{gone.pid}-left", f"powercut-{live.pid}-busy", "powercut-other", "mine"]
                    for name in names:
                        os.makedirs(os.path.join(where, name, "state-1"))
                    powercut.Scratch.sweep()
                    self.assertEqual(sorted(os.listdir(where)), sorted(names[1:]))
                    live.kill()
                ours = powercut.Scratch.make()
                self.assertTrue(os.path.basename(ours).startswith(f"powercut-{os.getpid()}-"))
                powercut.Scratch.remove_all()
                self.assertFalse(os.path.exists(ours))
            finally:
                powercut.SCRATCH = saved


if __name__ == "__main__":
    unittest.main()
