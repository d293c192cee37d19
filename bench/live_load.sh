#!/usr/bin/env bash
# Load on the results server, on the loopback address only: kielwasser-cli serve serves a group with
# one class of 999 boats (the largest class a scoring run takes) and 15 races; CLIENTS connections (wrk, default 200) fetch the class page
# for SECONDS seconds (default 20) as browsers refresh it (each sends the tag of the page it has,
# so an unchanged page is answered 304), while the class is scored again every second (a scoring
# run saved into the group; the discards alternate, so every run changes the page). Prints
# requests per second, the latency percentiles, the answers by status, failed requests, and the
# server's memory (resident size) once a second. Everything stops by itself.
#
#   bench/live_load.sh [BIN] [CLIENTS] [SECONDS]     (BIN: a release build's bin, build/bench/bin)
set -euo pipefail
bin=$(cd "${1:-build/bench/bin}" && pwd)
clients=${2:-200}
seconds=${3:-20}
work=$(mktemp -d /tmp/kw-live-load.XXXXXX)
server=
rescorer=
cleanup() {
    for pid in $rescorer $server; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin"
cp "$bin/kielwasser-cli" "$bin/kielwasser-live.so" "$work/bin/"
cli=$work/bin/kielwasser-cli
group=$work/Gross.r47
races=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
"$bin/bench_score_path" --write-exchange 999 "$work/Gross.csv"
"$cli" import-csv "$work/Gross.csv" "$group" >/dev/null 2>&1
"$cli" score "$group" --class 1 --races $races --discards 2 >/dev/null 2>"$work/score.err" || {
    cat "$work/score.err"
    exit 1
}
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$cli" serve "$group" --port "$port" >"$work/serve.out" 2>"$work/serve.err" &
server=$!
for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$port/klasse/1" && break
    sleep 0.1
done
bytes=$(curl -s "http://127.0.0.1:$port/klasse/1" | wc -c)

# The office: a scoring run every second, as many as there are seconds.
(
    for ((i = 0; i < seconds; ++i)); do
        "$cli" score "$group" --class 1 --races $races --discards $((2 + i % 2)) >/dev/null 2>&1 || true
        sleep 1
    done
) &
rescorer=$!

# The browsers: each connection keeps the tag of the page it got and sends it along.
cat >"$work/refresh.lua" <<'LUA'
local tag = nil
counts = {}
request = function()
    local headers = {}
    if tag then headers["If-None-Match"] = tag end
    return wrk.format("GET", "/klasse/1", headers)
end
response = function(status, headers, body)
    counts[status] = (counts[status] or 0) + 1
    if headers["ETag"] then tag = headers["ETag"] end
end
setup = function(thread) table.insert(threads, thread) end
threads = {}
done = function(summary, latency, requests)
    local by = {}
    for _, t in ipairs(threads) do
        local c = t:get("counts")
        for status, n in pairs(c) do by[status] = (by[status] or 0) + n end
    end
    for status, n in pairs(by) do io.write(string.format("status %d: %d\n", status, n)) end
    io.write(string.format("p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms\n", latency:percentile(50) / 1000,
        latency:percentile(90) / 1000, latency:percentile(99) / 1000, latency.max / 1000))
    io.write(string.format("errors: connect %d, read %d, write %d, timeout %d, status >= 400: %d\n",
        summary.errors.connect, summary.errors.read, summary.errors.write, summary.errors.timeout,
        summary.errors.status))
end
LUA

# The server's memory once a second while the load runs.
(
    for ((i = 0; i <= seconds + 1; ++i)); do
        awk '/VmRSS/ {print $2}' "/proc/$server/status" 2>/dev/null || true
        sleep 1
    done
) >"$work/rss" &
sampler=$!
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
timeout $((seconds + 30)) wrk -t2 -c"$clients" -d"${seconds}s" --timeout 10s -s "$work/refresh.lua" \
    "http://127.0.0.1:$port/klasse/1" | tee "$work/wrk.out" || true
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
wait "$sampler" || true
wait "$rescorer" || true
rescorer=
echo "page of 999 boats: $bytes bytes"
echo "server resident size (kB), once a second: $(tr '\n' ' ' <"$work/rss")"
grep -c . "$work/serve.err" >/dev/null && { echo "server messages:"; cat "$work/serve.err"; }
kill -INT "$server"
wait "$server" || true
server=
