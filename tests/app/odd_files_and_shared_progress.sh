#!/usr/bin/env bash
# odd_files_and_shared_progress.sh GAME
# The commands as a player or a tester runs them, on what they found wrong: a FIFO where the
# progress, a script or a level should be ends the command at once with one line; two bot runs on
# one data folder at the same time both keep their progress; a level of 9999 x 9999 cells is
# refused with one line without being read.
set -euo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/pellora_odd.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "odd_files_and_shared_progress: $*" >&2; exit 1; }

# run NAME EXPECTED_STATUS COMMAND...: runs with a bound of ten seconds (a hang is the fault looked
# for), checks the status and that stderr holds one line.
run() {
    local name="$1" expected="$2" status
    shift 2
    set +e
    timeout 10 "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    set -e
    [ "$status" -ne 124 ] || fail "$name: still waiting after ten seconds"
    [ "$status" -eq "$expected" ] || fail "$name: exit $status, not $expected; $(head -c 300 "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: not one line: $(head -c 300 "$work/err")"
}

mkdir "$work/fifo" "$work/levels"
mkfifo "$work/fifo/prefs.json" "$work/script.jsonl" "$work/level.json" "$work/levels/12.json"
run "bot, a FIFO as prefs.json" 1 "$game" bot 1 --data-dir "$work/fifo"
[ ! -s "$work/out" ] || fail "bot played although its progress could not be kept: $(cat "$work/out")"
grep -q 'is a FIFO' "$work/err" || fail "bot: the line does not say why: $(cat "$work/err")"
: >"$work/empty.jsonl"
run "play, a FIFO as prefs.json" 1 "$game" play 1 --script "$work/empty.jsonl" --data-dir "$work/fifo"
run "play, a FIFO as the script" 2 "$game" play 1 --script "$work/script.jsonl" --data-dir "$work/data"
run "the window, a FIFO as --level-file" 2 env SDL_VIDEODRIVER=offscreen "$game" --level-file "$work/level.json" \
    --data-dir "$work/data" --mute
run "check-levels, a FIFO as 12.json" 1 "$game" check-levels "$work/levels"
grep -q '12.json.*is a FIFO' "$work/out" || fail "check-levels: $(cat "$work/out")"

# A level of 9999 x 9999 cells (200 MB) in a folder of its own.
mkdir "$work/big"
row="{\"cells\":[$(printf '0,%.0s' $(seq 9998))0]}"
{
    printf '{"field":['
    yes "$row," | head -n 9998 || true  # yes ends on the closed pipe
    printf '%s],"path1":[],"path2":[],"path3":[],"path4":[],"objects":[],"towers":[]}' "$row"
} >"$work/big/12.json"
started="$(date +%s%N)"
run "check-levels, a level of 9999 x 9999 cells" 1 "$game" check-levels "$work/big"
echo "check-levels refused $(stat -c %s "$work/big/12.json") bytes in $((($(date +%s%N) - started) / 1000000)) ms"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "check-levels: not one line: $(head -c 300 "$work/out")"
grep -q 'is larger than' "$work/out" || fail "check-levels: $(head -c 300 "$work/out")"
rm "$work/big/12.json"

# Two bot runs on one data folder at once: the survival record of the one and the campaign
# progress of the other both stay (each used to write its whole map back, the last one winning).
for round in 1 2 3; do
    data="$work/shared-$round"
    "$game" bot 1001 --data-dir "$data" >"$work/survival" 2>&1 &
    survival=$!
    "$game" bot 1 2 3 --data-dir "$data" >"$work/campaign" 2>&1 || fail "round $round: $(cat "$work/campaign")"
    wait "$survival" || fail "round $round: $(cat "$work/survival")"
    ! grep -q 'not saved' "$work/survival" "$work/campaign" || fail "round $round: a save failed"
    wave="$(sed -n 's/.*"wave":\([0-9]*\).*/\1/p' "$work/survival")"
    prefs="$(tr -d ' \n' <"$data/prefs.json")"
    for kept in "\"SurvivalLevelWaves1001\":$wave" '"LevelFinished":3' '"LevelStars1":' '"LevelStars2":' \
        '"LevelStars3":' '"LevelFinishedSurvival":1001'; do
        case "$prefs" in
            *"$kept"*) ;;
            *) fail "round $round: $kept lost from prefs.json: $prefs" ;;
        esac
    done
done
echo "two bot runs on one folder, three rounds: nothing lost"
