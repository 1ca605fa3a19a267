#!/usr/bin/env python3
"""clang-tidy (.clang-tidy) over the given C++ files, with the compile commands a build wrote.

    tidy.py BUILD_DIR FILE...

A header is read through its own .cpp. A unity build compiles a file inside a batch, so the file
gets the batch's command; the precompiled header is g++'s, which clang cannot read, so the
command includes its source instead. Prints what it skipped and why; exits 1 on a finding.
"""
import concurrent.futures
import json
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)
# g++'s own flags, which clang does not know or would turn into errors.
DROPPED = {"-Werror", "-Winvalid-pch", "-Wno-subobject-linkage", "-Wno-maybe-uninitialized"}


def clang_tidy():
    return shutil.which("clang-tidy-14") or shutil.which("clang-tidy")


def commands_by_file(build):
    """Each compiled source's command, a unity batch's files included."""
    found = {}
    for entry in json.loads((build / "compile_commands.json").read_text(encoding="utf-8")):
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        found[source] = entry
        if "/Unity/unity_" in source.as_posix() and source.exists():
            for name in UNITY_INCLUDE.findall(source.read_text(encoding="utf-8")):
                found.setdefault(pathlib.Path(name).resolve(), entry)
    return found


def header_copy(header, scratch):
    """A copy of a precompiled header's source, beside which there is no .gch for clang to try."""
    copy = scratch / "pch" / pathlib.Path(header).relative_to("/")
    if not copy.exists():
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(header, copy)
    return copy


def arguments_for(entry, source, scratch):
    """The entry's command for source alone, its precompiled header read as source."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    result = []
    index = 0
    while index < len(words):
        word = words[index]
        if word == "-include" and words[index + 1].endswith("cmake_pch.hxx"):
            result += ["-include", str(header_copy(words[index + 1], scratch))]
            index += 2
            continue
        if word == "-o":
            index += 2
            continue
        if word not in DROPPED:
            result.append(word)
        index += 1
    result[-1] = str(source)  # the batch's file, after -c
    return result + ["-Wno-unknown-warning-option"]


def main(argv):
    build = pathlib.Path(argv[1]).resolve()
    program = clang_tidy()
    if not program:
        print("tidy: clang-tidy is not installed (apt-get install clang-tidy): skipped")
        return 0
    if not (build / "compile_commands.json").exists():
        print(f"tidy: no compile_commands.json in {build} (build once): skipped")
        return 0
    commands = commands_by_file(build)
    sources = set()
    headers = []
    for name in argv[2:]:
        path = pathlib.Path(name).resolve()
        if path.suffix == ".h":
            headers.append(re.escape(str(path)))
            path = path.with_suffix(".cpp")
        if path.suffix == ".cpp" and path.exists():
            sources.add(path)
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="tidy-"))
    database = []
    for source in sorted(sources):
        entry = commands.get(source)
        if entry is None:
            print(f"tidy: {source} has no compile command in {build}: skipped")
            continue
        database.append({"directory": entry["directory"], "file": str(source),
                         "arguments": arguments_for(entry, source, scratch)})
    if not database:
        shutil.rmtree(scratch)
        return 0
    (scratch / "compile_commands.json").write_text(json.dumps(database), encoding="utf-8")
    header_filter = "^(" + "|".join(headers) + ")$" if headers else "^$"

    def run(item):
        done = subprocess.run([program, "-p", str(scratch), "--quiet", f"--header-filter={header_filter}",
                               item["file"]], capture_output=True, text=True)
        return done.stdout, "warning:" in done.stdout or "error:" in done.stdout or done.returncode != 0, done

    found = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for output, flagged, done in pool.map(run, database):
            sys.stdout.write(output)
            if done.returncode != 0 and not output:
                sys.stdout.write(done.stderr)
            found |= flagged
    shutil.rmtree(scratch)
    print(f"tidy: {len(database)} file(s) read" + (", findings above" if found else ", nothing found"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
