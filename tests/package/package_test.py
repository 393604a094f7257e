#!/usr/bin/env python3
"""The Debian package as a player's machine gets it:

  1. cpack writes one .deb, whose Depends names SDL2 (from dpkg-shlibdeps) and
     SDL2_mixer, which the program loads when sound starts;
  2. `dpkg -x` unpacks it into a scratch root: the program, its data, the
     desktop entry, the metainfo and the icons 16 to 512 plus the SVG, and no
     other program (no tests, no benchmarks);
  3. appstreamcli checks the unpacked tree (entry, metainfo and icon agree);
  4. the command of the desktop entry's Exec line, taken from the scratch
     root, plays an end-to-end script headless: the program finds its data
     beside itself, in a place it was never built for.

    package_test.py --build DIR --work DIR --app-id ID --script FILE --runner run_script.py
"""
import argparse
import pathlib
import shutil
import subprocess
import sys

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)


def build_package(build, work):
    out = work / "out"
    subprocess.run(["cpack", "--config", str(build / "CPackConfig.cmake"), "-B", str(out)],
                   check=True, stdout=subprocess.DEVNULL)
    debs = sorted(out.glob("*.deb"))
    if len(debs) != 1:
        raise SystemExit(f"cpack wrote {len(debs)} packages: {debs}")
    return debs[0]


def check_depends(deb):
    depends = subprocess.run(["dpkg-deb", "-f", str(deb), "Depends"], check=True,
                             capture_output=True, text=True).stdout.strip()
    print(f"Depends: {depends}")
    names = {part.split()[0] for part in depends.replace("|", ",").split(",") if part.strip()}
    # SDL2_mixer is loaded when sound starts, so only the package names it.
    wanted = {"SDL2": "libsdl2-2.0", "SDL2_mixer": "libsdl2-mixer-2.0"}
    return [f"the package does not depend on {library}: {depends!r}"
            for library, prefix in wanted.items()
            if not any(n.startswith(prefix) for n in names)]


def check_tree(root, app_id):
    problems = []
    share = root / "usr/share"
    wanted = [root / "usr/bin/pexiro", share / "pexiro/Resources.zip",
              share / "pexiro/icon/pexiro.png", share / f"applications/{app_id}.desktop",
              share / f"metainfo/{app_id}.metainfo.xml",
              share / f"icons/hicolor/scalable/apps/{app_id}.svg"]
    wanted += [share / f"icons/hicolor/{n}x{n}/apps/{app_id}.png" for n in ICON_SIZES]
    problems += [f"missing {p.relative_to(root)}" for p in wanted if not p.is_file()]
    programs = sorted(str(p.relative_to(root)) for p in root.rglob("*")
                      if p.is_file() and p.stat().st_mode & 0o111)
    if programs != ["usr/bin/pexiro"]:
        problems.append(f"the package holds other programs: {programs}")
    if any(p.suffix == ".so" or ".so." in p.name for p in root.rglob("*")):
        problems.append("the package holds a shared library")
    for n in ICON_SIZES:
        icon = share / f"icons/hicolor/{n}x{n}/apps/{app_id}.png"
        if icon.is_file():
            size = subprocess.run(["identify", "-format", "%wx%h", str(icon)],
                                  capture_output=True, text=True).stdout
            if size != f"{n}x{n}":
                problems.append(f"the {n} pixel icon is {size}")
    return problems


def exec_command(root, app_id):
    entry = (root / f"usr/share/applications/{app_id}.desktop").read_text()
    line = next(l for l in entry.splitlines() if l.startswith("Exec="))
    return root / "usr/bin" / line[len("Exec="):].split()[0]


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--build", "--work", "--script", "--runner"):
        parser.add_argument(flag, type=pathlib.Path, required=True)
    parser.add_argument("--app-id", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    args.work.mkdir(parents=True)

    deb = build_package(args.build.resolve(), args.work)
    print(f"built {deb.name}, {deb.stat().st_size / 1024:.0f} KB")
    problems = check_depends(deb)
    root = args.work / "root"
    subprocess.run(["dpkg", "-x", str(deb), str(root)], check=True)
    problems += check_tree(root, args.app_id)
    tree = subprocess.run(["appstreamcli", "validate-tree", "--no-net", str(root)],
                          capture_output=True, text=True)
    if tree.returncode != 0:
        problems.append("appstreamcli validate-tree:\n" + tree.stdout + tree.stderr)
    if not problems:
        program = exec_command(root, args.app_id)
        played = subprocess.run([sys.executable, str(args.runner), "--game", str(program),
                                 "--work", str(args.work / "play"), str(args.script)])
        if played.returncode != 0:
            problems.append(f"the installed {program.relative_to(root)} failed the script")
    for problem in problems:
        print(f"FAIL: {problem}")
    print("package test:", "failed" if problems else "passed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
