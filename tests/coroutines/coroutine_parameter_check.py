#!/usr/bin/env python3
"""Fails when a coroutine takes a parameter by reference, by pointer or as a view.

A coroutine's frame outlives the call that made it: a reference, a raw pointer or a view
(QStringView, std::span, ...) kept in it may name an object gone by the next resumption,
a temporary of the caller above all. So every parameter is a value; an object the
coroutine does not own comes as a QPointer or a shared_ptr. The one exception is the
owner of a free or static GuardedTask, its first parameter: the task never resumes once
that object is gone. A member coroutine's owner is its object, so its first parameter
gets no exception.
"""
import sys

from coroutine_declarations import coroutines
from source_paths import arguments, sources

VIEW_TYPES = ("string_view", "QStringView", "QLatin1String", "QLatin1StringView", "QUtf8StringView",
              "QAnyStringView", "QByteArrayView", "std::span", "reference_wrapper")

# Reference parameters that stay, each with why its object outlives every suspension.
KEPT = {
    ("startApp", "ServiceLocator&"):
        "start-up fills the locator it is given; the process's lives until exit, a test's until it has started",
    ("configureDependencies", "ServiceLocator&"):
        "the same locator, filled by start-up",
}


def kept(coroutine, parameter):
    name = coroutine.name.split("::")[-1]
    return any(name == function and parameter.text.replace(" ", "").startswith(kind)
               for function, kind in KEPT)


def is_owner(coroutine, index, parameter):
    return coroutine.guarded and coroutine.member is not True and index == 0 and "QPointer" not in parameter.text


def problems(text):
    for coroutine in coroutines(text):
        for index, parameter in enumerate(coroutine.parameters):
            if parameter.indirection and (is_owner(coroutine, index, parameter) or kept(coroutine, parameter)):
                continue
            what = {"&": "a reference", "*": "a pointer"}.get(parameter.indirection)
            if not what and any(view in parameter.text for view in VIEW_TYPES):
                what = "a view"
            if what:
                name = "a lambda" if coroutine.lambda_ else coroutine.name
                yield coroutine.line, f"{name} takes `{parameter.text}`, {what}"


def main(argv):
    """coroutine_parameter_check.py ROOT PATH... [--skip PATH...]"""
    root, paths, skipped = arguments(argv)
    found = 0
    files = 0
    for path, relative in sources(root, paths, skipped):
        files += 1
        for line, message in problems(path.read_text(encoding="utf-8")):
            print(f"{relative}:{line}: {message}")
            found += 1
    if found:
        print(f"{found} coroutine parameter(s) not taken by value: a coroutine keeps its parameters in its "
              "frame past the caller's statement; take a value, a QPointer or a shared_ptr")
        return 1
    print(f"Coroutine parameters are values in {files} files")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
