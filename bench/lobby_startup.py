#!/usr/bin/env python3
"""Start-up to the lobby, whole process: the real client under Xvfb against the local fake server.

Each run launches vomp-mobile with the language already stored, logs in on the forced Pellix page
through the script driver (the quickest log-in route the client offers: the page is there at
start), and reads the client's own log mark of the first frame that draws the lobby's table
pictures. The figure is the median of the runs, from launch to that mark.

    bench/lobby_startup.py [--build build/ci] [--runs 5] [--goal-ms 1000]
"""
import argparse
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

MARK = "LOBBY first table pictures on screen"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

LANGUAGE_SCRIPT = """wait text:English 20
tap text:English
frames 2
tap text:OK
frames 5
quit
"""

LOGIN_SCRIPT = """wait name:field:login 20
tap name:field:login
type player@example.com
tap name:field:password
type secret12
tap name:submit:0
wait text:Play 20
quit
"""


def free_display():
    for n in range(140, 400):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise RuntimeError("no free X display")


def start_fake_server():
    server = subprocess.Popen(
        ["node", "server.js", "--port", "0"], cwd=os.path.join(ROOT, "tools", "fake-server"),
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline().strip()
    if not line.startswith("listening "):
        server.kill()
        raise RuntimeError(f"fake server did not start: {line!r}")
    return server, int(line.split()[1])


def run_client(binary, env, script_text, workdir, timeout=60):
    script = os.path.join(workdir, "script.txt")
    with open(script, "w") as f:
        f.write(script_text)
    started = time.monotonic()
    proc = subprocess.Popen([binary, "--app-dir", ROOT, "--software", "--script", script],
                            env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    mark_ms = None
    try:
        for line in proc.stderr:
            if mark_ms is None and MARK in line:
                mark_ms = (time.monotonic() - started) * 1000
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    return proc.returncode, mark_ms


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "ci"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--goal-ms", type=float, default=1000)
    args = ap.parse_args()
    binary = os.path.join(args.build, "src", "vomp-mobile")
    if not os.path.exists(binary):
        print(f"no client at {binary}; build first", file=sys.stderr)
        return 2

    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1024x768x24", "-nolisten",
                             "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server, port = start_fake_server()
    home = tempfile.mkdtemp(prefix="vomp-bench-")
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                break
            time.sleep(0.05)
        env = dict(os.environ)
        env.update({
            "DISPLAY": f":{display}",
            "SDL_AUDIODRIVER": "dummy",
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "VOMP_WEB_HOST": f"http://127.0.0.1:{port}",
            "VOMP_LOG": "1",
            # The Pellix page drawn as controls, so the script can fill it in.
            "VOMP_WEB_VIEW": "headless",
        })
        os.makedirs(env["XDG_DATA_HOME"])
        os.makedirs(env["XDG_CONFIG_HOME"])
        # The first run chooses the language; every measured run finds it stored.
        code, _ = run_client(binary, env, LANGUAGE_SCRIPT, home)
        if code != 0:
            print(f"the language run ended with {code}", file=sys.stderr)
            return 1
        figures = []
        for i in range(args.runs):
            code, ms = run_client(binary, env, LOGIN_SCRIPT, home)
            if ms is None:
                print(f"run {i + 1}: no lobby mark (exit {code})", file=sys.stderr)
                return 1
            figures.append(ms)
            print(f"run {i + 1}: {ms:.0f} ms")
        median = statistics.median(figures)
        met = "met" if median < args.goal_ms else "NOT met"
        print(f"launch to first lobby table pictures, median of {len(figures)}: {median:.0f} ms "
              f"(goal under {args.goal_ms:.0f} ms: {met})")
        return 0
    finally:
        server.stdin.close()
        server.terminate()
        xvfb.terminate()
        server.wait()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
