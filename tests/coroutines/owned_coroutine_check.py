#!/usr/bin/env python3
"""Fails when a page or controller has a member coroutine that is not a GuardedTask.

A GuardedTask stops at a suspension once its owner is gone; a QCoro::Task member
would resume into a freed page. Static members and free functions take their owner
as an argument and are not this check's concern.
"""
import re
import sys

from source_paths import arguments, sources

QOBJECT_CLASS = re.compile(r"\bQ_OBJECT\b|\bpublic\s+(?:Event)?Controller<|\bpublic\s+Q[A-Z]\w*\b")
MEMBER = re.compile(r"^[ \t]+(?:virtual[ \t]+)?QCoro::Task<.*>[ \t]+\w+\(", re.MULTILINE)


def violations(path):
    code = path.read_text(encoding="utf-8")
    if not QOBJECT_CLASS.search(code):
        return
    for match in MEMBER.finditer(code):
        yield code.count("\n", 0, match.start()) + 1


def main(argv):
    """owned_coroutine_check.py ROOT PATH... [--skip PATH...]"""
    root, paths, skipped = arguments(argv)
    found = 0
    for path, relative in sources(root, paths, skipped):
        if "presentation" in relative.parts:
            for line in violations(path):
                print(f"{relative}:{line}: a member coroutine of a page or controller "
                      "returns GuardedTask (core/base/guarded_task.h)")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
