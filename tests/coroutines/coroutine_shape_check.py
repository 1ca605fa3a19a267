#!/usr/bin/env python3
"""Fails when a co_await full-expression builds something with braces.

g++ 12 destroys an aggregate or closure temporary of a co_await
full-expression once more than it constructs it (see ARCHITECTURE.md,
"Coroutines and g++ 12"). It also resumes a destroyed frame when the
condition of an if, while or switch co_awaits a call's task. The types are not
visible here, so the rule is textual: a statement that co_awaits has no brace
of its own, and such a condition awaits only `std::move(name)` of a local (a task that
came in as a parameter crashes there as a call's does).
"""
import re
import sys

from coroutine_declarations import heads, matching_brackets, parameter_name, strip_comments_and_literals
from source_paths import arguments, sources


def forward_brace(code, start):
    """Index of a '{' in the expression after co_await, or None."""
    depth = 0
    for i in range(start, len(code)):
        c = code[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
            if depth < 0:
                return None
        elif c == "{":
            return i
        elif c == ";" and depth == 0:
            return None
    return None


STATEMENT_KEYWORD = re.compile(r"\b(?:if|while|switch|for)\s*$")


def backward_brace(code, start):
    """Index of a brace earlier in the same full-expression, or None.

    Inside an enclosing call any brace counts; outside, '}' counts only when an
    operator follows it (`T{} + co_await ...`), not when a block ends."""
    depth = 0
    for i in range(start - 1, -1, -1):
        c = code[i]
        if c in ")]":
            depth += 1
        elif c in "([":
            depth -= 1
            if depth < 0 and STATEMENT_KEYWORD.search(code, 0, i):
                return None
        elif c in "{}" and depth < 0:
            return i
        elif c == "}" and code[i + 1:start].lstrip()[:1] in set(",+-*/%<>=!&|^?:.)"):
            return i
        elif c in "{};":
            return None
    return None


CONDITION = re.compile(r"\b(?:if|while|switch)\s*\(\s*!?\s*co_await\b(?!\s*std::move\s*\(\s*\w+\s*\))")
NAMED_CONDITION = re.compile(r"\b(?:if|while|switch)\s*\(\s*!?\s*co_await\s*std::move\s*\(\s*(\w+)\s*\)")


def awaits_a_parameter(code, match, functions):
    """Whether the name a condition awaits is a parameter of the function around it."""
    around = [f for f in functions if f.body[0] < match.start() < f.body[1]]
    if not around:
        return False
    innermost = max(around, key=lambda f: f.body[0])
    parameters = code[innermost.open_paren + 1:innermost.close_paren]
    return match.group(1) in {parameter_name(p) for p in parameters.split(",")}


def line_of(code, index):
    return code.count("\n", 0, index) + 1


def violations(path):
    code = strip_comments_and_literals(path.read_text(encoding="utf-8"))
    # `operator co_await` declares an awaitable; it awaits nothing.
    for match in re.finditer(r"(?<!operator )\bco_await\b", code):
        if forward_brace(code, match.end()) is not None or backward_brace(code, match.start()) is not None:
            yield line_of(code, match.start()), BRACES
    for match in CONDITION.finditer(code):
        yield line_of(code, match.start()), CONDITION_CALL
    if NAMED_CONDITION.search(code):
        functions = [f for f in heads(code, matching_brackets(code)) if f.body]
        for match in NAMED_CONDITION.finditer(code):
            if awaits_a_parameter(code, match, functions):
                yield line_of(code, match.start()), CONDITION_CALL


BRACES = "braces (a lambda, T{...} or {...}) in a statement that co_awaits; build the value in a local first"
CONDITION_CALL = ("co_await of a call or of a task parameter as the condition; await into a local first "
                  "(const bool ok = co_await f(); if (!ok)) or await a local task (co_await std::move(task))")


def main(argv):
    """coroutine_shape_check.py ROOT PATH... [--skip PATH...]"""
    root, paths, skipped = arguments(argv)
    found = 0
    for path, relative in sources(root, paths, skipped):
        for line, message in sorted(violations(path)):
            print(f"{relative}:{line}: {message}")
            found += 1
    if found:
        print(f"{found} co_await shape(s) g++ 12 miscompiles; see ARCHITECTURE.md, \"Coroutines and g++ 12\"")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
