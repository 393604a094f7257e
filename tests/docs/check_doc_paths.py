#!/usr/bin/env python3
"""Checks that the docs name only paths that exist.

    check_doc_paths.py ROOT [--expect FILE]

Reads README.md and docs/*.md under ROOT and prints one line for each path
they name (in backticks, or as a link) that is not in the tree
(doc:line: path). A path in backticks is read from ROOT, a link from the
doc's own folder; names with placeholders (<part>, {a,b}, *) and paths under
the build folders are not paths of the tree. docs/architecture.md's
"Correct as of commit X" must name a commit of the history when ROOT is a
git checkout. Exit code 1 when something is wrong. With --expect, exit code
0 only when the lines are exactly those of FILE (the check's own test).
"""

import pathlib
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
import tree_check  # noqa: E402  (the shared command line)

BACKTICKS = re.compile(r"`([^`]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")
CORRECT_AS_OF = re.compile(r"Correct as of commit ([0-9a-f]{7,40})")
PLACEHOLDER = re.compile(r"[<>{}*$~|]|\.\.\.|NxN")
SUFFIX = re.compile(r"(:\d+)+$|#.*$")


def tree_folders(root):
    return {p.name for p in root.iterdir()
            if p.is_dir() and not p.name.startswith((".", "build"))}


def named_paths(text, folders):
    """(line, path, relative to the doc?) for every path the text names."""
    for number, line in enumerate(text.splitlines(), start=1):
        for span in BACKTICKS.findall(line):
            for token in span.split():
                token = SUFFIX.sub("", token.strip("()[],;:\"'"))
                if "/" in token and token.split("/", 1)[0] in folders \
                        and not PLACEHOLDER.search(token):
                    yield number, token, False
        for target in LINK.findall(line):
            target = SUFFIX.sub("", target)
            if target and not re.match(r"^[a-z]+:", target) and not PLACEHOLDER.search(target):
                yield number, target, True


def commit_problem(root, commit):
    if not (root / ".git").exists():
        return None
    known = subprocess.run(["git", "-C", str(root), "merge-base", "--is-ancestor", commit, "HEAD"],
                           capture_output=True)
    return None if known.returncode == 0 else f"commit {commit} is not in the history"


def problems(root):
    folders = tree_folders(root)
    docs = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    for doc in docs:
        if not doc.is_file():
            continue
        relative = doc.relative_to(root)
        text = doc.read_text(encoding="utf-8")
        for number, path, from_doc in named_paths(text, folders):
            base = doc.parent if from_doc else root
            if not (base / path).exists():
                yield f"{relative}:{number}: {path}"
    architecture = root / "docs" / "architecture.md"
    if architecture.is_file():
        found = CORRECT_AS_OF.search(architecture.read_text(encoding="utf-8"))
        why = "no \"Correct as of commit\" line" if not found else commit_problem(root, found.group(1))
        if why:
            yield f"docs/architecture.md: {why}"


def main(argv):
    usage = __doc__.strip().splitlines()[2].strip()
    return tree_check.run(argv, usage, problems, "{} path(s) the docs name are wrong",
                          "every named path exists", "reported though right")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
