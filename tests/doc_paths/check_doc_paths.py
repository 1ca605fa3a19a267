#!/usr/bin/env python3
"""Fails when a document names, in backticks, a repository path that does not exist.

The documents are ARCHITECTURE.md and every other Markdown file of the repository's own
folders (the feature READMEs, the floors' notes). A backticked span is taken for a path
when it is one word with a slash whose first folder is one of the repository's top-level
folders; in a document below the top, a span that starts with a name in the document's
folder or ends in a source file's suffix is a path relative to that folder (`api/routes.h`
in features/auth/README.md). `<name>` and `…` stand for any one name, `{a,b}` for each of a and b; build/ and
third_party/ are made by the build and are not checked, nor are the checks' fixture trees.
"""
import pathlib
import re
import sys

SPAN = re.compile(r"`([^`\n]+)`")
PATH_WORD = re.compile(r"[\w.\-+<>{},*…]+(?:/[\w.\-+<>{},*…]*)+")
SOURCE_FILE = re.compile(r"\.(?:h|cpp|py|sh|cmake|json|md|txt|nsi)$")
NOT_OURS = {"build", "third_party"}
PLACEHOLDER = re.compile(r"<[^>/]*>|…")


def documents(root):
    found = []
    for path in sorted(root.rglob("*.md")):
        relative = path.relative_to(root)
        hidden_or_fixture = any(part.startswith(".") or part.endswith("fixtures") for part in relative.parts)
        if relative.parts[0] in NOT_OURS or hidden_or_fixture:
            continue
        found.append(relative)
    return found


def expanded(word):
    """Each spelling of a word with `{a,b}` alternatives."""
    match = re.search(r"\{([^{}]*)\}", word)
    if not match:
        return [word]
    spellings = []
    for choice in match.group(1).split(","):
        spellings.extend(expanded(word[: match.start()] + choice.strip() + word[match.end():]))
    return spellings


def exists(base, spelling):
    pattern = PLACEHOLDER.sub("*", spelling)
    wants_folder = pattern.endswith("/")
    pattern = pattern.rstrip("/")
    if "*" in pattern:
        matches = list(base.glob(pattern))
    else:
        matches = [base / pattern] if (base / pattern).exists() else []
    return any(match.is_dir() or not wants_folder for match in matches)


def named_paths(root, document):
    """(line number, word, folder it is relative to) for each path the document names."""
    top = {entry.name for entry in root.iterdir()}
    folder = root / document.parent
    text = (root / document).read_text(encoding="utf-8")
    for number, line in enumerate(text.splitlines(), start=1):
        for span in SPAN.findall(line):
            word = span.strip()
            if not PATH_WORD.fullmatch(word):
                continue
            first = word.split("/", 1)[0]
            if first in NOT_OURS or PLACEHOLDER.fullmatch(first):
                continue
            if first in top:
                yield number, word, root
            elif document.parent != pathlib.Path(".") and ((folder / first).exists() or SOURCE_FILE.search(word)):
                yield number, word, folder


def main(argv):
    """check_doc_paths.py ROOT"""
    root = pathlib.Path(argv[1])
    checked = 0
    missing = 0
    docs = documents(root)
    for document in docs:
        for number, word, base in named_paths(root, document):
            checked += 1
            if not all(exists(base, spelling) for spelling in expanded(word)):
                print(f"{document}:{number}: `{word}` names nothing in the repository")
                missing += 1
    if missing:
        print(f"{missing} stale path(s): move the document's words with the files")
        return 1
    print(f"The {checked} paths named in {len(docs)} documents exist")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
