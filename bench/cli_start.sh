#!/bin/bash
# Start-up of kielwasser-cli: each command started as its own process, ROUNDS times, timed with wall
# time and the process's own user + system time (wait4); prints the medians in milliseconds. Timed:
#   --version                 start, one line out, exit
#   export-csv                a verb that writes no printed list, on the example regatta
#   /bin/true                 the floor: what starting any process costs from this script
# Then the libraries the export-csv run loaded (the dynamic loader's account, LD_DEBUG=libs, which
# includes libraries opened at run time) and what `ldd` shows of the program, and the load average.
#
#   bench/cli_start.sh [BIN] [ROUNDS]
#
# BIN is the program folder of a release build (default build/bench/bin, see README "Benchmarks"),
# ROUNDS defaults to 50.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-build/bench/bin}" && pwd)
rounds=${2:-50}
cli="$bin/kielwasser-cli"
work=$(mktemp -d /tmp/kw-cli-start.XXXXXX)
trap 'rm -rf "$work"' EXIT

"$cli" import-csv "$root/examples/Beispielregatta_V4.7.csv" "$work/B.r47" > /dev/null 2> "$work/import.log" || {
    cat "$work/import.log"
    exit 1
}

python3 - "$rounds" "$cli" "$work" <<'PY'
import os, statistics, subprocess, sys, time
rounds, cli, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
commands = [
    ("--version", [cli, "--version"]),
    ("export-csv", [cli, "export-csv", os.path.join(work, "B.r47"), os.path.join(work, "B.csv")]),
    ("/bin/true", ["/bin/true"]),
]
times = {name: [] for name, _ in commands}
for _ in range(2):  # warm-up: the files in the page cache
    for _, command in commands:
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
for _ in range(rounds):
    for name, command in commands:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
        if status != 0:
            sys.exit(f"{name}: exit status {status}")
        times[name].append((wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000))
print(f"{rounds} rounds alternating; medians (min-max) in ms")
for name, rows in times.items():
    wall = [w for w, _ in rows]
    cpu = [c for _, c in rows]
    print(f"  {name:<11} wall {statistics.median(wall):6.2f} ({min(wall):.2f}-{max(wall):.2f})"
          f"  cpu(user+sys) {statistics.median(cpu):6.2f} ({min(cpu):.2f}-{max(cpu):.2f})")
PY

echo "libraries loaded by export-csv (LD_DEBUG=libs):"
LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld" "$cli" export-csv "$work/B.r47" "$work/B.csv" > /dev/null 2>&1
sed -n 's/.*calling init: //p' "$work"/ld.* | sort -u | sed 's/^/  /'
echo "ldd $cli:"
ldd "$cli" | sed 's/^\s*/  /'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
