"""The sources a check reads: ROOT PATH... [--skip PATH...], where a path names a folder (every
source under it) or one file, so the same check runs over the tree or over the files a commit
changes."""
import pathlib

SOURCE_SUFFIXES = {".cpp", ".h"}


def arguments(argv):
    """The root, the paths and the skipped paths of ROOT PATH... [--skip PATH...]."""
    root = pathlib.Path(argv[1])
    end = argv.index("--skip") if "--skip" in argv else len(argv)
    return root, argv[2:end], [pathlib.Path(s) for s in argv[end + 1:]]


def sources(root, paths, skipped=()):
    """Each source under the paths but the skipped ones, as (path, path relative to root)."""
    for given in paths:
        start = root / given
        found = [start] if start.is_file() else sorted(start.rglob("*"))
        for path in found:
            relative = path.relative_to(root)
            if path.suffix in SOURCE_SUFFIXES and not any(relative.is_relative_to(s) for s in skipped):
                yield path, relative
