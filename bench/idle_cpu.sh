#!/usr/bin/env bash
# CPU the client spends on an idle screen: it starts under an X server of its own on the
# first-run language screen (nothing stored, nothing moving), settles, and then its CPU time
# (user + system, from /proc) is read over a measured stretch.
#   bench/idle_cpu.sh [build dir, default build/ci] [seconds to measure, default 10]
# VOMP_IDLE_ARGS replaces the client arguments (default --software; "" for the GPU renderer).
# Goal: under 2 % of one core.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
seconds=${2:-10}
settle=${VOMP_IDLE_SETTLE:-4}
bin=$build/src/vomp-mobile
[ -x "$bin" ] || { echo "no client at $bin (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (run scripts/setup)" >&2; exit 1; }

home=$(mktemp -d /tmp/vomp-idle.XXXXXX)
mkdir -p "$home/data" "$home/config"
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r -u 3 display
client=
cleanup() {
  [ -n "$client" ] && kill "$client" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$home/data" \
  XDG_CONFIG_HOME="$home/config" VOMP_WEB_HOST="http://127.0.0.1:9" \
  "$bin" --app-dir "$PWD" ${VOMP_IDLE_ARGS---software} >"$home/client.log" 2>&1 &
client=$!

ticks() {  # user + system clock ticks of the client
  awk '{ print $14 + $15 }' "/proc/$client/stat"
}
sleep "$settle"
kill -0 "$client" 2>/dev/null || { echo "the client ended early:" >&2; cat "$home/client.log" >&2; exit 1; }
t0=$(ticks)
w0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
w1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v hz="$hz" 'BEGIN {
  cpu = (t1 - t0) / hz; wall = w1 - w0; pct = 100 * cpu / wall;
  printf "idle language screen: %.2f s of CPU in %.1f s = %.2f %% of a core\n", cpu, wall, pct;
  printf "goal: idle screen < 2 %% of a core (%s)\n", pct < 2 ? "met" : "NOT met";
}'
