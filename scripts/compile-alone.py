#!/usr/bin/env python3
"""Compiles each given C++ file on its own (g++ -fsyntax-only), with the command a build wrote.

    compile-alone.py [--jobs N] BUILD_DIR [FILE...]

A unity batch hides a source's missing include when an earlier source of the batch has it; so
does a header that its includers happen to precede with the right ones. Each .cpp is compiled
alone, with its target's flags and precompiled header as every build compiles it, and each
header as the only include of a file of its own, with the flags of its .cpp or of a source
that includes it. Without files: every
source and header the build compiles. A source that includes moc output the build has not
generated yet is skipped, and said so. Exits 1 when a file does not compile alone.
"""
import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "lib"))
import compile_commands  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent


def entry_for_header(header, commands):
    """The header's .cpp's entry, else that of a compiled source that includes it."""
    own = commands.get(header.with_suffix(".cpp"))
    if own:
        return own
    line = f'#include "{header.relative_to(ROOT).as_posix()}"'
    return next((entry for path, entry in sorted(commands.items())
                 if path.suffix == ".cpp" and path.exists() and line in path.read_text(encoding="utf-8")), None)


def every_file(commands):
    sources = [path for path in commands if path.suffix == ".cpp" and ROOT in path.parents
               and "/build/" not in path.as_posix()]
    folders = {path.parent for path in sources}
    headers = [path for folder in folders for path in folder.glob("*.h")]
    return sorted(sources) + sorted(headers)


class Job:
    """One file's compile on its own, or the reason it is skipped."""

    def __init__(self, path, entry=None, source=None, skipped=None):
        self.path = path
        self.skipped = skipped
        if entry:
            self.command = compile_commands.command_for(entry, source) + ["-fsyntax-only"]
            self.directory = entry["directory"]

    def run(self):
        return subprocess.run(self.command, cwd=self.directory, capture_output=True, text=True)


def job_for(path, commands, scratch):
    if path.suffix == ".h":
        entry = entry_for_header(path, commands)
        if entry is None:
            return Job(path, skipped="no source this build compiles includes it")
        alone = scratch / (path.relative_to(ROOT).as_posix().replace("/", "__") + ".cpp")
        alone.write_text(f'#include "{path}"\n', encoding="utf-8")
        return Job(path, entry, alone)
    entry = commands.get(path)
    if entry is None:
        return Job(path, skipped="the build compiles it nowhere")
    missing = compile_commands.missing_generated(entry, path)
    if missing:
        return Job(path, skipped=f"{missing[0]} is not generated yet (build once)")
    return Job(path, entry, path)


def main(argv):
    jobs = os.cpu_count() or 1
    if len(argv) > 2 and argv[1] == "--jobs":
        jobs = int(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = pathlib.Path(argv[1]).resolve()
    if not (build / "compile_commands.json").exists():
        print(f"compile-alone: no compile_commands.json in {build} (configure once): skipped")
        return 0
    commands = compile_commands.commands_by_file(build)
    if len(argv) > 2:
        paths = [pathlib.Path(name).resolve() for name in argv[2:]]
        paths = [path for path in paths if path.suffix in (".cpp", ".h") and path.exists()]
    else:
        paths = every_file(commands)
    with tempfile.TemporaryDirectory(prefix="compile-alone-") as scratch:
        planned = [job_for(path, commands, pathlib.Path(scratch)) for path in paths]
        for job in planned:
            if job.skipped:
                print(f"compile-alone: {job.path.relative_to(ROOT)} skipped: {job.skipped}")
        runnable = [job for job in planned if not job.skipped]
        failed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for job, done in zip(runnable, pool.map(Job.run, runnable)):
                if done.returncode != 0:
                    failed.append(job.path)
                    sys.stdout.write(done.stdout + done.stderr)
    print(f"compile-alone: {len(runnable)} file(s) compiled on their own"
          + (f", {len(failed)} do not: " + ", ".join(str(p.relative_to(ROOT)) for p in failed)
             if failed else ", each compiles"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
