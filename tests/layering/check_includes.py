#!/usr/bin/env python3
"""Checks that every #include of a source folder keeps to its layer.

    check_includes.py ROOT [--expect FILE]

Reads every .h and .cpp file under ROOT's engine/, puzzle/, services/,
bridge/, screens/, host/, tools/, bench/, fuzz/ and tests/ (but the planted
tree of the check's own test) and prints one line per include its layer may not use
(file:line: include: why). Exit code 1 when there was one, 0 when there was
none. With --expect, exit code 0 only when the lines are exactly those of
FILE (how the check itself is tested on a tree of planted includes). The
rules are docs/architecture.md's "Layers" table.
"""

import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
import tree_check  # noqa: E402  (the shared command line)

# The C++20 standard library, with the C headers in their <cxxx> form.
STANDARD_HEADERS = frozenset("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
    concepts condition_variable coroutine deque exception execution filesystem format
    forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
    istream iterator latch limits list locale map memory memory_resource mutex new numbers
    numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
    shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
    string_view syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
    cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

# pexiro/ is the generated header of the game's build settings.
GAME_FOLDERS = ("puzzle", "services", "screens", "bridge", "host", "tools", "pexiro")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def top_folder(name):
    return name.split("/", 1)[0]


def is_sdl(name):
    return top_folder(name).startswith("SDL") or name.startswith("SDL")


def forbid_folders(*folders):
    def rule(name, quoted):
        folder = top_folder(name)
        return f"no {folder}/ here" if folder in folders else None
    return rule


def forbid_prefixes(*prefixes):
    def rule(name, quoted):
        for prefix in prefixes:
            if name.startswith(prefix + "/"):
                return f"no {prefix}/ here"
        return None
    return rule


def forbid_sdl(name, quoted):
    return "no SDL here" if is_sdl(name) else None


def standard_or_puzzle(name, quoted):
    if quoted:
        return None if top_folder(name) == "puzzle" else "only puzzle/ here"
    return None if name in STANDARD_HEADERS else "only the standard library here"


# Folder -> rules; a file obeys the rules of every folder it lies in.
RULES = {
    "engine": [forbid_folders(*GAME_FOLDERS)],
    "engine/core": [forbid_sdl],
    "puzzle": [standard_or_puzzle],
    "services": [forbid_folders("screens", "bridge", "host", "tools"), forbid_sdl],
    "bridge": [forbid_folders("engine", "screens", "services", "host", "tools"), forbid_sdl],
    "screens": [forbid_folders("host", "tools"), forbid_sdl],
    # No program or module code depends on tests, benchmarks, fuzzers or the tools.
    "host": [forbid_folders("tools", "tests", "bench", "fuzz")],
    # The game's loop in the native module: nothing of the programs around it.
    "host/module": [forbid_prefixes("host/desktop", "host/web", "host/jvm")],
    # The programs share the desktop session and the module, never each other's own code.
    "host/desktop": [forbid_prefixes("host/web", "host/jvm")],
    "host/web": [forbid_prefixes("host/jvm")],
    "host/jvm": [forbid_prefixes("host/web")],
    # Build-time tools see the puzzle core and the engine's file formats only.
    "tools": [forbid_folders("screens", "services", "bridge", "host", "tests", "bench", "fuzz")],
    # Tests, benchmarks and fuzzers may use the whole game, never one another's programs.
    "tests": [forbid_folders("bench", "fuzz")],
    "bench": [forbid_folders("fuzz")],
    "fuzz": [forbid_folders("bench")],
}

# The planted includes of the check's own test break the rules on purpose.
SKIPPED = ("tests/layering/planted",)


def rules_for(relative):
    parts = relative.parts[:-1]
    found = []
    for depth in range(1, len(parts) + 1):
        found += RULES.get("/".join(parts[:depth]), [])
    return found


def violations(root):
    for folder in sorted({top_folder(f) for f in RULES}):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            relative = path.relative_to(root)
            if any(relative.as_posix().startswith(skip + "/") for skip in SKIPPED):
                continue
            rules = rules_for(relative)
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, name = match.group(1) == '"', match.group(2)
                for rule in rules:
                    why = rule(name, quoted)
                    if why:
                        yield f"{relative}:{number}: {match.group(0).strip()}: {why}"


def main(argv):
    usage = __doc__.strip().splitlines()[2].strip()
    return tree_check.run(argv, usage, violations, "{} include(s) break the layering",
                          "layering kept", "reported though allowed")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
