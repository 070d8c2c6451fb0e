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
