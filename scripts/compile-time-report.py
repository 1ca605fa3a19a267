#!/usr/bin/env python3
"""Where compile time goes: rebuilds a sample of a build's translation units with
clang++ -ftime-trace (without the precompiled header, so that every header's
parse is seen) and sums the traces.

    python3 scripts/compile-time-report.py build/ci [--sample 16] [--match REGEX] [-j N]

Prints the headers whose parse cost most in the sample (inclusive, each counted
where it is first included), the template families whose instantiation cost
most, and the front and back end totals. The figures are clang's; g++ spends
its time in the same places, in about the same proportions.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile


def pch_source(pch_header, directory):
    with open(os.path.join(directory, pch_header)) as f:
        return re.search(r'#include "([^"]+)"', f.read()).group(1)


def clang_command(entry, out_dir, index):
    args = iter(shlex.split(entry["command"])[1:])
    result = ["clang++", "-ftime-trace", "-ftime-trace-granularity=100", "-Wno-everything"]
    for arg in args:
        if arg == "-o":
            next(args)
        elif arg == "-include":
            header = next(args)
            # g++'s precompiled header is of no use to clang: parse what it holds.
            result += [arg, pch_source(header, entry["directory"]) if "cmake_pch" in header else header]
        elif not arg.startswith("-W"):
            result.append(arg)
    return result + ["-o", os.path.join(out_dir, f"tu{index}.o")]


def compile_one(entry, out_dir, index):
    command = clang_command(entry, out_dir, index)
    done = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    if done.returncode != 0:
        sys.stderr.write(f"skipped {entry['file']}: clang++ failed\n{done.stderr[-800:]}\n")
        return None
    return os.path.join(out_dir, f"tu{index}.json")


def template_family(detail):
    # "nlohmann::basic_json<...>::parse<...>" -> "nlohmann::basic_json::parse"
    depth, family = 0, []
    for ch in detail:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            family.append(ch)
    name = "".join(family).split("(")[0]
    parts = name.split("::")
    return "::".join(parts[:3])


def header_name(path):
    for marker in ("/qt6/", "/include/c++/12/", "/qcoro6/", "/include/"):
        if marker in path:
            return path.split(marker, 1)[1]
    return os.path.relpath(path)


def library_of(header):
    if header.startswith(("Qt", "QCoro", "qcoro")):
        return header.split("/")[0]
    first = header.split("/")[0]
    if first in ("core", "features", "tests", "tools", "cmake"):
        return first + "/ (ours)"
    if first in ("nlohmann", "boost", "gtest", "gmock", "httplib.h", "openssl"):
        return first
    return "C and C++ standard library and others"


def summarise(trace_files, top):
    headers = collections.Counter()
    templates = collections.Counter()
    phases = collections.Counter()
    for trace in trace_files:
        with open(trace) as f:
            events = [e for e in json.load(f)["traceEvents"] if e.get("ph") == "X"]
        # Each header's own parse time: its Source span less the spans of the
        # headers it includes (the spans nest, so a stack finds the parent).
        sources = sorted((e for e in events if e["name"] == "Source"), key=lambda e: (e["ts"], -e["dur"]))
        stack = []
        for e in sources:
            while stack and stack[-1]["ts"] + stack[-1]["dur"] <= e["ts"]:
                stack.pop()
            name = header_name(e["args"]["detail"])
            headers[name] += e["dur"]
            if stack:
                headers[header_name(stack[-1]["args"]["detail"])] -= e["dur"]
            stack.append(e)
        for e in events:
            if e["name"] in ("InstantiateFunction", "InstantiateClass"):
                templates[template_family(e["args"]["detail"])] += e["dur"]
            elif e["name"] in ("Total Frontend", "Total Backend", "Total Source",
                               "Total InstantiateFunction", "Total InstantiateClass",
                               "Total PerformPendingInstantiations", "Total ExecuteCompiler"):
                phases[e["name"].removeprefix("Total ")] += e["dur"]

    count = len(trace_files)
    print(f"{count} translation units")
    print("\nPhases (s, sum over the sample; nested phases overlap):")
    for name, dur in phases.most_common():
        print(f"  {dur / 1e6:9.1f}  {name}")
    print(f"\nHeaders by their own parse time, without what they include (s, sum):")
    for name, dur in headers.most_common(top):
        print(f"  {dur / 1e6:9.1f}  {name}")
    libraries = collections.Counter()
    for name, dur in headers.items():
        libraries[library_of(name)] += dur
    print("\nParse time by library (s, sum):")
    for name, dur in libraries.most_common(top):
        print(f"  {dur / 1e6:9.1f}  {name}")
    print("\nTemplate families by instantiation time (s, sum, nested ones included in their callers):")
    for name, dur in templates.most_common(top):
        print(f"  {dur / 1e6:9.1f}  {name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--sample", type=int, default=16, help="how many units, spread over the build")
    parser.add_argument("--match", default=r"\.cpp$", help="only units whose path matches")
    parser.add_argument("-j", type=int, default=os.cpu_count())
    parser.add_argument("--top", type=int, default=20)
    options = parser.parse_args()

    with open(os.path.join(options.build_dir, "compile_commands.json")) as f:
        entries = [e for e in json.load(f) if re.search(options.match, e["file"])
                   and "_autogen" not in e["file"]]
    entries.sort(key=lambda e: e["file"])
    if not entries:
        sys.exit("no translation unit matches")
    step = max(1, len(entries) // options.sample)
    sample = entries[::step][: options.sample]

    with tempfile.TemporaryDirectory() as out_dir:
        with concurrent.futures.ThreadPoolExecutor(options.j) as pool:
            traces = list(pool.map(lambda p: compile_one(p[1], out_dir, p[0]), enumerate(sample)))
        summarise([t for t in traces if t], options.top)


if __name__ == "__main__":
    main()
