#!/usr/bin/env bash
# sound_record_soak.sh GAME
# Survival level 1001 played and restarted 60 times in one headless run, as a player does for an
# evening in the window: the game's resident memory stays flat. (Every sound played used to be
# kept for the life of the program: about 5 KB more for each run here.)
set -euo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/pellora_soak.XXXXXX")"
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "sound_record_soak: $*" >&2; exit 1; }

# One Simple tower beside the road; the run is lost within 6000 frames and restarted from its
# result screen.
for _ in $(seq 1 60); do
    echo '{"drag": "TowerButton1", "to_cell": [0, 4]}'
    echo '{"frames": 6000}'
    echo '{"press": "SurvivalRestartButton"}'
    echo '{"frames": 180}'
done >"$work/soak.jsonl"

"$game" play 1001 --script "$work/soak.jsonl" --data-dir "$work/data" >"$work/out" 2>"$work/err" &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
    rss="$(sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)"
    [ -z "$rss" ] || samples+=("$rss")
    sleep 0.2
done
wait "$pid" || fail "the run failed: $(head -c 300 "$work/err")"
pid=""
runs="$(grep -c '"scene"' "$work/out")"
[ "$runs" -ge 60 ] || fail "only $runs scenes loaded"
[ "${#samples[@]}" -ge 4 ] || fail "too few samples of the resident memory: ${samples[*]}"
# From the second sample on (the first run's own allocations made), to the last.
first="${samples[1]}"
last="${samples[${#samples[@]}-1]}"
echo "resident memory over $runs runs and $(grep -c '"sound"' "$work/out") sounds: ${first} kB -> ${last} kB"
[ $((last - first)) -lt 150 ] || fail "resident memory grew by $((last - first)) kB: ${samples[*]}"
