#!/bin/bash
# Two comparisons, each command started as its own process, run alternately and timed with wall, user
# and system time and its peak resident size; prints the medians, the ratios and how each stands to its
# bound (score at most 1.15 times export-csv; import-csv at most 1.5 times; peak resident size of any
# command at most 8 times the size of the stored group):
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

# One timed command: appends "wall user sys peak-resident-kB" (seconds) to the file named first.
cat > "$work/timed.py" <<'EOF'
import os, subprocess, sys, time
log, messages, command = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(os.devnull, "wb") as out, open(messages, "wb") as err:
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=out, stderr=err)
    _, _, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
with open(log, "a") as f:
    f.write(f"{wall} {usage.ru_utime} {usage.ru_stime} {usage.ru_maxrss}\n")
EOF
timed() {
    local log=$1
    shift
    python3 "$work/timed.py" "$log" "$work/messages" "$@"
}
# Bytes of the stored files of a group (its main file and table files).
group_size() {
    local base=${1%.r47}
    du -cb "$base".[!c]* | tail -1 | cut -f1
}

for ((i = 1; i <= rounds; ++i)); do
    restore
    timed "$work/export.times" "$cli" export-csv "$work/Gross.r47" "$work/Export.csv"
    restore
    timed "$work/score.times" "$cli" score "$work/Gross.r47" --class 1 --races $races --discards 2
done
group_size "$work/Gross.r47" > "$work/group.size"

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
    group_size "$work/import/Gross.r47" > "$work/import/group.size"
fi

python3 - "$work" "$boats" "$rounds" "$import_boats" <<'EOF'
import os, statistics, sys
work, boats, rounds, import_boats = sys.argv[1:5]
def medians(name):
    rows = [list(map(float, line.split())) for line in open(os.path.join(work, name)) if line.strip()]
    wall = statistics.median(r[0] for r in rows)
    cpu = statistics.median(r[1] + r[2] for r in rows)
    peak = statistics.median(r[3] for r in rows) * 1024
    return wall, cpu, peak
def mb(size):
    return f"{size / 1e6:.1f} MB"
def compare(title, first, second, names, bound, group):
    a, b = medians(first), medians(second)
    print(title + f" (stored group {mb(group)})")
    for name, m in zip(names, (a, b)):
        print(f"  {name:<11} wall {m[0]:.3f}  cpu(user+sys) {m[1]:.3f}  peak RSS {mb(m[2])} = {m[2] / group:.1f}x group")
    ratio = b[1] / a[1]
    print(f"  {names[1]} / {names[0]}  wall {b[0] / a[0]:.2f}x  cpu {ratio:.2f}x"
          f"  (bound {bound}x: {'met' if ratio <= bound else 'not met'})")
    worst = max(a[2], b[2]) / group
    print(f"  peak RSS at most {worst:.1f}x the group (bound 8x: {'met' if worst <= 8 else 'not met'})")
print(f"{rounds} rounds alternating; medians in seconds")
compare(f"score of one class of {boats} boats, 15 races:", "export.times", "score.times",
        ("export-csv", "score"), 1.15, int(open(os.path.join(work, "group.size")).read()))
if os.path.exists(os.path.join(work, "import.times")):
    compare(f"import-csv of {import_boats} boats, 15 races:", "export-import.times", "import.times",
            ("export-csv", "import-csv"), 1.5, int(open(os.path.join(work, "import", "group.size")).read()))
EOF
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
