#!/usr/bin/env python3
"""clang-tidy (.clang-tidy) over the given C++ files, with the compile commands a build wrote.

    tidy.py [--staged-lines] BUILD_DIR FILE...

A header is read through its own .cpp. A unity build compiles a file inside a batch, so the file
gets the batch's command; the precompiled header is g++'s, which clang cannot read, so the
command includes its source instead. With --staged-lines only findings on the lines the index
changes count (the pre-commit hook's way: an old finding elsewhere in the file is not the
committer's). A source whose moc output is not generated yet is skipped. Prints what it
skipped and why; exits 1 on a finding.
"""
import concurrent.futures
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import compile_commands  # noqa: E402

# g++'s own flags, which clang does not know or would turn into errors.
DROPPED = {"-Werror", "-Winvalid-pch", "-Wno-subobject-linkage", "-Wno-maybe-uninitialized"}
HUNK = re.compile(r"^@@ -\S+ \+(\d+)(?:,(\d+))? @@", re.MULTILINE)


def clang_tidy():
    return shutil.which("clang-tidy-14") or shutil.which("clang-tidy")


def header_copy(header, scratch):
    """A copy of a precompiled header's source, beside which there is no .gch for clang to try."""
    copy = scratch / "pch" / pathlib.Path(header).relative_to("/")
    if not copy.exists():
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(header, copy)
    return copy


def arguments_for(entry, source, scratch):
    """The entry's command for source alone, its precompiled header read as source."""
    words = compile_commands.command_for(entry, source)
    result = []
    index = 0
    while index < len(words):
        word = words[index]
        if word == "-include" and words[index + 1].endswith("cmake_pch.hxx"):
            result += ["-include", str(header_copy(words[index + 1], scratch))]
            index += 2
            continue
        if word not in DROPPED:
            result.append(word)
        index += 1
    return result + ["-Wno-unknown-warning-option"]


def staged_lines(path):
    """The line ranges of path that the index adds or changes."""
    diff = subprocess.run(["git", "diff", "--cached", "-U0", "--no-color", "--", str(path)],
                          capture_output=True, text=True, check=True).stdout
    ranges = []
    for start, count in HUNK.findall(diff):
        length = int(count) if count else 1
        if length:
            ranges.append([int(start), int(start) + length - 1])
    return ranges


def main(argv):
    only_staged = "--staged-lines" in argv
    argv = [word for word in argv if word != "--staged-lines"]
    build = pathlib.Path(argv[1]).resolve()
    program = clang_tidy()
    if not program:
        print("tidy: clang-tidy is not installed (apt-get install clang-tidy): skipped")
        return 0
    if not (build / "compile_commands.json").exists():
        print(f"tidy: no compile_commands.json in {build} (configure once): skipped")
        return 0
    commands = compile_commands.commands_by_file(build)
    sources = set()
    headers = []
    line_filter = []
    for name in argv[2:]:
        path = pathlib.Path(name).resolve()
        if path.suffix not in (".h", ".cpp") or not path.exists():
            continue
        if only_staged:
            ranges = staged_lines(path)
            if not ranges:
                continue
            line_filter.append({"name": str(path), "lines": ranges})
        if path.suffix == ".h":
            headers.append(re.escape(str(path)))
            path = path.with_suffix(".cpp")
        if path.exists():
            sources.add(path)
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="tidy-"))
    database = []
    for source in sorted(sources):
        entry = commands.get(source)
        if entry is None:
            print(f"tidy: {source} has no compile command in {build}: skipped")
            continue
        missing = compile_commands.missing_generated(entry, source)
        if missing:
            print(f"tidy: {source}: {missing[0]} is not generated yet (build once): skipped")
            continue
        database.append({"directory": entry["directory"], "file": str(source),
                         "arguments": arguments_for(entry, source, scratch)})
    if not database:
        shutil.rmtree(scratch)
        return 0
    (scratch / "compile_commands.json").write_text(json.dumps(database), encoding="utf-8")
    header_filter = "^(" + "|".join(headers) + ")$" if headers else "^$"
    options = [f"--header-filter={header_filter}"]
    if only_staged:
        options.append("--line-filter=" + json.dumps(line_filter))

    def run(item):
        done = subprocess.run([program, "-p", str(scratch), "--quiet", *options, item["file"]],
                              capture_output=True, text=True)
        return done.stdout, "warning:" in done.stdout or "error:" in done.stdout or done.returncode != 0, done

    found = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        for output, flagged, done in pool.map(run, database):
            sys.stdout.write(output)
            if done.returncode != 0 and not output:
                sys.stdout.write(done.stderr)
            found |= flagged
    shutil.rmtree(scratch)
    scope = "the changed lines of " if only_staged else ""
    print(f"tidy: {scope}{len(database)} file(s) read" + (", findings above" if found else ", nothing found"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
