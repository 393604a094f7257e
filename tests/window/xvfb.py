"""For the tests that run the game in a real window: a virtual X display
(Xvfb) with or without a window manager, the skip code, a fresh work folder,
and the verdict they print."""
import contextlib
import os
import pathlib
import select
import shutil
import subprocess
import time

SKIP_CODE = 77  # CTest's SKIP_RETURN_CODE for tests that cannot run here


def missing_programs(*names):
    return [name for name in names if shutil.which(name) is None]


def skip_without(*names):
    """SKIP_CODE, after saying why, when one of the programs is missing; else None."""
    missing = missing_programs(*names)
    if not missing:
        return None
    print(f"SKIP: {', '.join(missing)} not installed (scripts/install-deps.sh installs them)")
    return SKIP_CODE


def fresh_folder(path):
    """`path` made anew and empty, as an absolute path."""
    work = pathlib.Path(path).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    return work


@contextlib.contextmanager
def window_manager(env):
    """openbox on the display of `env`, for fullscreen and keyboard focus."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)  # openbox takes over the screen
        yield
    finally:
        manager.terminate()
        manager.wait(timeout=10)


@contextlib.contextmanager
def virtual_display(width=1280, height=1024, timeout=20, stays_up=False):
    """Starts Xvfb on a free display number and yields its DISPLAY value.

    Xvfb resets itself whenever its last client leaves, and the next client's
    connection waits for the reset. With `stays_up` it does not, as a desktop's
    display does not while its other programs stay connected."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", *(["-noreset"] if stays_up else [])], pass_fds=(write_end,),
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        # Xvfb writes the display number once it takes connections.
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], timeout)
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        yield f":{number.decode().strip()}"
    finally:
        os.close(read_end)
        server.terminate()
        server.wait(timeout=10)


@contextlib.contextmanager
def killed_at_end(process):
    """`process`, killed when the block is left while it still runs."""
    try:
        yield process
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def verdict(title, problems, where):
    """Prints the problems and a summary line; the exit code for them."""
    for problem in problems:
        print(f"FAIL {title}: {problem}")
    print(f"{title}: {len(problems)} problem(s); {where}")
    return 1 if problems else 0
