"""The compile commands a CMake build wrote (compile_commands.json), per source file.

A unity build compiles a source inside a batch (Unity/unity_*.cxx), so each source of a batch
gets the batch's command; command_for() puts the source itself in place of the batch.
"""
import json
import pathlib
import re
import shlex

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)
MOC_INCLUDE = re.compile(r'^#include "((?:moc_[^"]+\.cpp)|(?:[^"/]+\.moc))"', re.MULTILINE)


def commands_by_file(build):
    """Each compiled source's entry, a unity batch's sources included."""
    found = {}
    for entry in json.loads((build / "compile_commands.json").read_text(encoding="utf-8")):
        source = pathlib.Path(entry["directory"], entry["file"]).resolve()
        found[source] = entry
        if "/Unity/unity_" in source.as_posix() and source.exists():
            for name in UNITY_INCLUDE.findall(source.read_text(encoding="utf-8")):
                found.setdefault(pathlib.Path(name).resolve(), entry)
    return found


def words_of(entry):
    return shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])


def command_for(entry, source):
    """The entry's command with source as its one input and no output file."""
    words = words_of(entry)
    result = []
    index = 0
    while index < len(words):
        if words[index] == "-o":
            index += 2
            continue
        result.append(words[index])
        index += 1
    result[-1] = str(source)  # the input, after -c
    return result


def missing_generated(entry, source):
    """The moc output source includes that the build has not generated yet (configured, not built)."""
    words = words_of(entry)
    folders = [pathlib.Path(entry["directory"], word[2:]) for word in words
               if word.startswith("-I") and word.endswith("_autogen/include")]
    text = source.read_text(encoding="utf-8")
    return [name for name in MOC_INCLUDE.findall(text)
            if not any((folder / name).exists() for folder in folders)]
