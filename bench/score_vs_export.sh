#!/bin/bash
# Two comparisons, each command started as its own process, run alternately and timed with wall, user
# and system time; prints the medians and the ratios:
#  - kielwasser-cli score of one large class beside export-csv of the same file group. Before every
#    command the group's stored files are put back as imported, so each score writes all its results.
#  - import-csv of a large regatta into a new file group beside export-csv of the group it makes.
#
#   bench/score_vs_export.sh [BIN] [BOATS] [ROUNDS] [IMPORT_BOATS]
#
# BIN is the program folder of a release build (default build/bench/bin, see README "Benchmarks");
# it needs kielwasser-cli and bench_score_path. BOATS defaults to 999 (the most a scoring run takes),
# ROUNDS to 9, IMPORT_BOATS to 10000 (0: no import comparison).
set -euo pipefail
bin=$(cd "${1:-build/bench/bin}" && pwd)
boats=${2:-999}
rounds=${3:-9}
import_boats=${4:-10000}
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

if ((import_boats > 0)); then
    mkdir "$work/import"
    "$bin/bench_score_path" --write-exchange "$import_boats" "$work/import/Gross.csv"
    for ((i = 1; i <= rounds; ++i)); do
        rm -f "$work"/import/Gross.[!c]* "$work/import/Export.csv"
        sync
        timed "$work/import.times" "$cli" import-csv "$work/import/Gross.csv" "$work/import/Gross.r47"
        sync
        timed "$work/export-import.times" "$cli" export-csv "$work/import/Gross.r47" "$work/import/Export.csv"
    done
fi

python3 - "$work" "$boats" "$rounds" "$import_boats" <<'EOF'
import os, statistics, sys
work, boats, rounds, import_boats = sys.argv[1:5]
def medians(name):
    rows = [list(map(float, line.split())) for line in open(os.path.join(work, name)) if line.strip()]
    wall = statistics.median(r[0] for r in rows)
    cpu = statistics.median(r[1] + r[2] for r in rows)
    return wall, cpu
def compare(title, first, second, names):
    a, b = medians(first), medians(second)
    print(title)
    print(f"  {names[0]:<11} wall {a[0]:.3f}  cpu(user+sys) {a[1]:.3f}")
    print(f"  {names[1]:<11} wall {b[0]:.3f}  cpu(user+sys) {b[1]:.3f}")
    print(f"  {names[1]} / {names[0]}  wall {b[0] / a[0]:.2f}x  cpu {b[1] / a[1]:.2f}x")
print(f"{rounds} rounds alternating; medians in seconds")
compare(f"score of one class of {boats} boats, 15 races:", "export.times", "score.times",
        ("export-csv", "score"))
if os.path.exists(os.path.join(work, "import.times")):
    compare(f"import-csv of {import_boats} boats, 15 races:", "export-import.times", "import.times",
            ("export-csv", "import-csv"))
EOF
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
