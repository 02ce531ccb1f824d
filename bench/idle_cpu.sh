#!/usr/bin/env bash
# CPU the client spends on each kind of screen, in its normal loop, under an X server of its own
# against the fake server: the first-run language screen (nothing moving), the lobby once its
# tables and pictures have arrived (before the 15 s refresh), a prompt at the table with only the
# turn ring moving, the table between hands with nothing moving, and a minute of play at the fake
# server's normal pace; with the presented frames per second during the deal and the tricks. A
# script (which draws exactly as a player's run does) logs in and takes quick play; the client's
# debug log (one line per presented frame, per record and per move) says when each screen is up;
# CPU time (user + system) comes from /proc.
#   bench/idle_cpu.sh [build dir, default build/ci] [seconds per idle stretch, default 5]
# VOMP_IDLE_ARGS replaces the client arguments (default: both "--software" and "" for the GPU
# renderer, one run each).
# Goals: idle screens < 2 % of a core; a prompt with only the ring < 10 % (software renderer);
# no more than 60 presented frames a second; a minute of play < 15 % (software renderer).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
seconds=${2:-5}
bin=$build/src/vomp-mobile
[ -x "$bin" ] || { echo "no client at $bin (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (run scripts/setup)" >&2; exit 1; }
[ -d tools/fake-server/node_modules ] || { echo "no fake server modules (run scripts/setup)" >&2; exit 1; }

if [ "${VOMP_IDLE_ARGS+set}" = set ]; then
  runs=("$VOMP_IDLE_ARGS")
else
  runs=("--software" "")
fi
for args in "${runs[@]}"; do
  python3 - "$bin" "$seconds" "$args" <<'PY'
import os, re, signal, subprocess, sys, tempfile, time, shutil

bin_, seconds, args = sys.argv[1], float(sys.argv[2]), sys.argv[3].split()
renderer = "software renderer" if "--software" in args else "GPU renderer"
home = tempfile.mkdtemp(prefix="vomp-bench-")
os.makedirs(f"{home}/data"); os.makedirs(f"{home}/config")
procs = []

def cleanup():
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try: p.wait(5)
            except subprocess.TimeoutExpired: p.kill()
    shutil.rmtree(home, ignore_errors=True)

try:
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x1024x24",
                             "-nolisten", "tcp"], pass_fds=[w], stderr=subprocess.DEVNULL)
    procs.append(xvfb); os.close(w)
    display = os.read(r, 64).decode().strip(); os.close(r)
    # Normal pace; the gap between hands is long enough to measure a still table.
    server = subprocess.Popen(["node", "tools/fake-server/server.js", "--port", "0",
                               "--scenario", "next-hand-delay=8000"],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    procs.append(server)
    port = int(server.stdout.readline().split()[1])
    script = f"{home}/script.txt"
    with open(script, "w") as f:
        f.write("frames %d\n" % int((seconds + 4) * 60) +
                "wait text:English 20\ntap text:English\ntap text:OK\n"
                "wait name:field:login 20\ntap name:field:login\ntype player@example.com\n"
                "tap name:field:password\ntype secret12\ntap name:submit:0\n"
                "wait text:Quick game 30\nframes %d\ntap text:Quick game\n" % int((seconds + 5) * 60))
    env = dict(os.environ, DISPLAY=":" + display, SDL_AUDIODRIVER="dummy",
               XDG_DATA_HOME=f"{home}/data", XDG_CONFIG_HOME=f"{home}/config",
               VOMP_WEB_HOST=f"http://127.0.0.1:{port}", VOMP_WEB_VIEW="headless", VOMP_LOG="debug")
    log = open(f"{home}/client.log", "w")
    start = time.monotonic() * 1000
    client = subprocess.Popen([bin_, "--app-dir", os.getcwd(), *args, "--script", script],
                              env=env, stdout=subprocess.DEVNULL, stderr=log)
    procs.append(client)
    hz = os.sysconf("SC_CLK_TCK")
    samples = []  # (monotonic ms, CPU seconds)
    def sample():
        with open(f"/proc/{client.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        samples.append((time.monotonic() * 1000, (int(fields[11]) + int(fields[12])) / hz))
    def lines():
        out = []
        with open(f"{home}/client.log") as f:
            for l in f:
                m = re.match(r"\s*\d+ \w+\s+(\S+) (.*?)(?: at (\d+))?$", l.rstrip("\n"))
                if m: out.append((m.group(1), m.group(2), int(m.group(3)) if m.group(3) else None))
        return out
    seated_at = None
    deadline = time.monotonic() + 200
    while time.monotonic() < deadline and client.poll() is None:
        sample()
        if seated_at is None:
            for ch, text, at in lines():
                if ch == "ARRIVAL" and "new_game" in text.split(" ")[-1].split(","):
                    seated_at = at; break
        if seated_at is not None and samples[-1][0] > seated_at + 75000: break
        time.sleep(0.1)
    log.flush()
    all_lines = lines()
    def cpu(a, b):  # share of a core between two moments (ms), from the samples around them
        s0 = max((s for s in samples if s[0] <= a), default=None)
        s1 = min((s for s in samples if s[0] >= b), default=None)
        if not s0 or not s1 or s1[0] <= s0[0]: return None
        return 100 * (s1[1] - s0[1]) / ((s1[0] - s0[0]) / 1000)
    def frames(a, b):
        return sum(1 for ch, _, at in all_lines if ch == "FRAME" and at is not None and a <= at <= b)
    def report(what, window, goal, software_only=False):
        pct = cpu(*window) if window else None
        if pct is None:
            print(f"{renderer}: {what}: not measured (the screen did not come)"); return
        n = frames(*window)
        if software_only and not renderer.startswith("software"):
            verdict = f"the goal < {goal} % is the software renderer's; measured only"
        else:
            verdict = f"goal < {goal} %: {'met' if pct < goal else 'NOT met'}"
        print(f"{renderer}: {what}: {pct:.2f} % of a core, {n} frames in {(window[1] - window[0]) / 1000:.1f} s "
              f"({verdict})")
    records = [(t, at) for ch, t, at in all_lines if ch in ("ARRIVAL",)]
    moves = [(t, at) for ch, t, at in all_lines if ch == "MOVE"]
    # The language screen, settled, before the script's first tap.
    report("idle language screen", (start + 3000, start + 3000 + seconds * 1000), 2)
    # The lobby, once its tables and pictures are on screen.
    lobby = None
    for i, (ch, text, at) in enumerate(all_lines):
        if "first table pictures on screen" in text:
            # The info line carries no time: the frame presented after it is near enough.
            lobby = next((a for c, _, a in all_lines[i:] if c == "FRAME"), None)
            break
    report("idle lobby", (lobby + 2000, lobby + 2000 + seconds * 1000) if lobby else None, 2)
    # A prompt with only the turn ring moving: the last seconds before a question to the player
    # runs out (nothing answers it), when the others have moved and wait.
    prompt = None
    for t, at in moves:
        if t == "auto" and seated_at and at > seated_at:
            window = (at - 1000 - seconds * 1000, at - 1000)
            if not [a for _, a in records if window[0] - 500 <= a <= window[1]]:
                prompt = window; break
    report("prompt with only the turn ring", prompt, 10, software_only=True)
    # Between hands: after the continue answer, before the next hand.
    between = None
    for t, at in moves:
        if t == "continue_step" and seated_at and at > seated_at:
            nxt = [a for r, a in records if a > at and "new_game" in r.split(" ")[-1].split(",")]
            if nxt and nxt[0] - at > 2000 + 3000: between = (at + 2000, nxt[0] - 500)
            break
    # The seat of the player to answer the continue question keeps its ring running.
    report("seated between hands (the seat's ring running)", between, 2)
    # A minute of play, and the busiest second of presented frames.
    if seated_at:
        report("a minute of play", (seated_at, seated_at + 60000), 15, software_only=True)
        busiest = max(frames(t, t + 999) for t in range(seated_at, seated_at + 60000, 100))
        print(f"{renderer}: busiest second of play: {busiest} presented frames "
              f"(goal <= 60: {'met' if busiest <= 60 else 'NOT met'})")
    else:
        print(f"{renderer}: a minute of play: not measured (not seated)")
finally:
    cleanup()
PY
done
