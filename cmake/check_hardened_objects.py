#!/usr/bin/env python3
"""Checks that every object of the program we ship is compiled with the
hardening flags: reads the build's compile_commands.json and fails on any
object of the given targets whose command lacks one of the flags, and on a
target with no object at all (which would pass unseen).

Usage: check_hardened_objects.py COMPILE_COMMANDS --flags FLAG... --targets TARGET...
"""
import json
import shlex
import sys


def main(argv):
    path = argv[1]
    flags = argv[argv.index("--flags") + 1:argv.index("--targets")]
    targets = argv[argv.index("--targets") + 1:]
    objects = {target: 0 for target in targets}
    failures = []
    for entry in json.load(open(path, encoding="utf-8")):
        words = shlex.split(entry["command"])
        output = words[words.index("-o") + 1] if "-o" in words else ""
        for target in targets:
            if f"CMakeFiles/{target}.dir/" in output:
                objects[target] += 1
                missing = [flag for flag in flags if flag not in words]
                if missing:
                    failures.append(f"{output}: without {' '.join(missing)}")
    failures += [f"{target}: no object in {path}" for target, count in objects.items() if count == 0]
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print(f"{sum(objects.values())} objects of {len(targets)} targets, each with {' '.join(flags)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
