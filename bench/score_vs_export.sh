#!/bin/bash
# kielwasser-cli score of one large class beside export-csv of the same file group, each started as
# its own process, run alternately and timed with wall, user and system time; prints the medians and
# the ratio of score to export-csv.
#
#   bench/score_vs_export.sh [BIN] [BOATS] [ROUNDS]
#
# BIN is the program folder of a release build (default build/bench/bin, see README "Benchmarks");
# it needs kielwasser-cli and bench_score_path. BOATS defaults to 1000, ROUNDS to 9. Before every
# command the group's stored files are put back as imported, so each score writes all its results.
set -euo pipefail
bin=$(cd "${1:-build/bench/bin}" && pwd)
boats=${2:-1000}
rounds=${3:-9}
cli="$bin/kielwasser-cli"
work=$(mktemp -d /tmp/kw-score-vs-export.XXXXXX)
trap 'rm -rf "$work"' EXIT

"$bin/bench_score_path" --write-exchange "$boats" "$work/Gross.csv"
"$cli" import-csv "$work/Gross.csv" "$work/Gross.r47" > /dev/null 2> "$work/import.log" || {
    cat "$work/import.log"
    exit 1
}
mkdir "$work/imported"
cp "$work"/Gross.[!c]* "$work/imported/"

# The restored files reach the disk before the timed command starts, so that neither command waits
# for the write-back of the copies made for it (a save's first sync would, export-csv has none).
restore() {
    cp "$work"/imported/* "$work/"
    rm -f "$work/Export.csv"
    sync
}
races=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15

# One timed command: appends "wall user sys" (seconds) to the file named first.
timed() {
    local log=$1
    shift
    local TIMEFORMAT='%R %U %S'
    { time "$@" > /dev/null 2> "$work/messages"; } 2>> "$log"
}

for ((i = 1; i <= rounds; ++i)); do
    restore
    timed "$work/export.times" "$cli" export-csv "$work/Gross.r47" "$work/Export.csv"
    restore
    timed "$work/score.times" "$cli" score "$work/Gross.r47" --class 1 --races $races --discards 2
done

python3 - "$work/export.times" "$work/score.times" "$boats" "$rounds" <<'EOF'
import statistics, sys
def medians(path):
    rows = [list(map(float, line.split())) for line in open(path) if line.strip()]
    wall = statistics.median(r[0] for r in rows)
    cpu = statistics.median(r[1] + r[2] for r in rows)
    return wall, cpu
export, score = medians(sys.argv[1]), medians(sys.argv[2])
print(f"{sys.argv[3]} boats, 15 races, {sys.argv[4]} rounds alternating; medians in seconds")
print(f"export-csv  wall {export[0]:.3f}  cpu(user+sys) {export[1]:.3f}")
print(f"score       wall {score[0]:.3f}  cpu(user+sys) {score[1]:.3f}")
print(f"score / export-csv  wall {score[0] / export[0]:.2f}x  cpu {score[1] / export[1]:.2f}x")
EOF
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
