"""Failures that are reported to the author as a message, without a traceback."""

import subprocess


class ContentError(Exception):
    """The content cannot be built as it is written, or a tool is missing."""


def run_tool(command, **options):
    """Runs an outside program and returns its output."""
    try:
        result = subprocess.run([str(word) for word in command], capture_output=True, check=False, **options)
    except FileNotFoundError:
        raise ContentError(f"{command[0]} is not installed; see tools/packages.txt") from None
    if result.returncode != 0:
        raise ContentError(f"{command[0]} failed: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout
