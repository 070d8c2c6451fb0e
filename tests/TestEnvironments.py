"""Each test that CTest runs gets the environment that its program was registered with, every variable of it.

Usage: tests/TestEnvironments.py CTEST BUILD
"""

import json
import subprocess
import sys

# What a test whose name starts so has in its environment, beside the software renderer on the calling thread.
EXPECTED = {
    "runtime.walked.": ["VEXLOR_REFERENCE_WALK"],
    "runtime.machine.": ["VEXLOR_MACHINE_CODE"],
    "service.postgres.": ["VEXLOR_TEST_DATABASE"],
}
# Tests of other programs than the C++ ones, which start no renderer of their own, or start the driver, which
# chooses for itself.
OWN_CHOICE = ("journey.", "jvm.", "content", "tools", "environments", "service.postgres.start", "service.postgres.stop")


def variables(test):
    found = {}
    for entry in test.get("properties", []):
        if entry["name"] == "ENVIRONMENT":
            found.update(value.split("=", 1) for value in entry["value"])
        elif entry["name"] == "ENVIRONMENT_MODIFICATION":
            for value in entry["value"]:
                name, change = value.split("=", 1)
                if change.startswith("set:"):
                    found[name] = change[len("set:"):]
    return found


def main(ctest, build):
    listed = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], check=True, capture_output=True,
                            text=True).stdout
    faults = []
    for test in json.loads(listed)["tests"]:
        name = test["name"]
        if name.startswith(OWN_CHOICE):
            continue
        found = variables(test)
        if found.get("LP_NUM_THREADS") != "0":
            faults.append(f"{name}: no LP_NUM_THREADS=0")
        for prefix, names in EXPECTED.items():
            faults += [f"{name}: no {variable}" for variable in names if name.startswith(prefix) and not found.get(variable)]
    print("\n".join(faults[:20]) or "every test has its environment")
    if len(faults) > 20:
        print(f"and {len(faults) - 20} more")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
