#!/usr/bin/env python3
"""Compiles each layering probe as the build would and checks that the layers hold: a probe named
sees_<...> must compile, one named blind_<...> must fail because its header is not found.

usage: check-layering.py <build directory>"""

import json
import pathlib
import shlex
import subprocess
import sys


def probes(build):
    with open(build / "compile_commands.json") as commands:
        for entry in json.load(commands):
            if entry["file"].endswith("layering/IncludeProbe.cpp"):
                command = shlex.split(entry["command"])
                output = pathlib.Path(command[command.index("-o") + 1])
                name = next(part for part in output.parts if part.endswith(".dir")).removesuffix(".dir")
                yield name, entry


def main():
    build = pathlib.Path(sys.argv[1])
    failures = 0
    found = dict(probes(build))
    if not found:
        print("no layering probes in compile_commands.json", file=sys.stderr)
        return 1
    for name, entry in sorted(found.items()):
        command = shlex.split(entry["command"]) + ["-fsyntax-only"]
        result = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
        header = next(arg for arg in command if "LAYERING_PROBE_HEADER" in arg).split("=", 1)[1].strip('"')
        not_found = result.returncode != 0 and f"{header}: No such file" in result.stderr
        if name.startswith("layering_sees_"):
            ok, said = result.returncode == 0, "compiles"
        else:
            ok, said = not_found, "fails: header not found"
        print(f"{'ok  ' if ok else 'FAIL'} {name}: {header} {said if ok else 'expected to ' + said}")
        if not ok:
            failures += 1
            print(result.stderr[-2000:], file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
