#!/usr/bin/env bash
# window_runs.sh GAME
# SIGINT (Ctrl+C) and SIGTERM end the window game and the editor as their close button does: at
# once, with exit 0. Started with SIGINT ignored, as some launchers start programs, which once
# left Ctrl+C without effect. A second window game on the same data folder says so, once. No
# display is needed (SDL's offscreen driver).
set -euo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/pellora_windows.XXXXXX")"
pid="" first="" second=""
trap 'for p in $pid $first $second; do kill -KILL "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
fail() { echo "window_runs: $*" >&2; exit 1; }

# start NAME ARGS...: starts the game with SIGINT ignored and waits until its window is up; its
# process id goes to pid, the file of its stderr to err.
started=0
start() {
    local name="$1"
    shift
    started=$((started + 1))
    err="$work/err.$started"
    (trap '' INT; exec env SDL_VIDEODRIVER=offscreen "$game" "$@" --data-dir "$work/data" --mute --verbose) \
        >/dev/null 2>"$err" &
    pid=$!
    for _ in $(seq 1 600); do
        grep -q '^video: ' "$err" 2>/dev/null && break
        sleep 0.05
    done
    grep -q '^video: ' "$err" || fail "$name: the window did not open: $(head -c 300 "$err")"
}

# ends NAME SIGNAL ARGS...: starts the game and signals it.
ends() {
    local name="$1" signal="$2" status
    shift 2
    start "$name" "$@"
    kill "-$signal" "$pid"
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then fail "$name: still running ten seconds after SIG$signal"; fi
    set +e
    wait "$pid"
    status=$?
    set -e
    pid=""
    [ "$status" -eq 0 ] || fail "$name: exit $status after SIG$signal: $(tail -c 300 "$err")"
}

ends "the game" INT
ends "the game" TERM
ends "the editor" INT editor
ends "a level in the game" INT --level 1
echo "SIGINT and SIGTERM end the window game and the editor with exit 0"

# Two window games on one data folder: the second says so, once.
start "the first game"
first="$pid"
pid=""
start "the second game" --level 1
second="$pid"
told=0
# A loaded machine takes its time: up to thirty seconds.
for _ in $(seq 1 600); do
    told="$(grep -c 'Another game is open on the data folder' "$err" || true)"
    [ "$told" -eq 0 ] || break
    sleep 0.05
done
sleep 0.5  # time for a second notice, which must not come
told="$(grep -c 'Another game is open on the data folder' "$err" || true)"
kill -TERM "$first" "$second"
wait "$first" "$second" || true
pid="" first="" second=""
[ "$told" -eq 1 ] || fail "the second game on one folder said so $told times: $(head -c 300 "$err")"
echo "a second window game on the same data folder says so once"
