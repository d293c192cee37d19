#!/usr/bin/env bash
# From a shell, with a real HTTP client: kielwasser-cli serve on a free loopback port serves the
# example regatta. Every class page holds what the score grid holds (rank, sail number, every race
# cell, total), unknown routes and traversal attempts give 404, oversized requests are refused,
# only GET and HEAD are answered, an unchanged page answers 304, a class scored again after the
# first fetch shows its new result with a new tag, and Ctrl+C ends the server cleanly.
set -euo pipefail
example=$2
work=$(mktemp -d)
server=
cleanup() {
    if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin"
# The program in a folder of its own, with the results server plug-in it loads from beside it.
cp "$1" "$work/bin/kielwasser-cli"
cp "$(dirname "$1")/kielwasser-live.so" "$work/bin/"
cli=$work/bin/kielwasser-cli
group=$work/R.r47
"$cli" import-csv "$example" "$group" 2>/dev/null
"$cli" score "$group" --class 1 --races 1,2,3 >"$work/grid1" 2>/dev/null
"$cli" score "$group" --class 2 --races 1,2,3,4 >"$work/grid2" 2>/dev/null
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$cli" serve "$group" --port "$port" >"$work/serve.out" 2>"$work/serve.err" &
server=$!
base=http://127.0.0.1:$port
for _ in $(seq 100); do
    curl -s -o /dev/null "$base/" && break
    sleep 0.1
done
fail() {
    echo "$*" >&2
    cat "$work/serve.err" >&2
    exit 1
}
status() { # the status of a request: curl options and the URL
    curl -s -o /dev/null -w '%{http_code}' "$@"
}
tag_of() {
    curl -s -D - -o /dev/null "$1" | tr -d '\r' | sed -n 's/^[Ee][Tt][Aa][Gg]: //p'
}

# Every class page against its score grid.
compare() { # class, grid file
    curl -s "$base/klasse/$1" >"$work/page$1"
    python3 - "$work/$2" "$work/page$1" <<'PY'
import re, sys
grid = [l.rstrip("\n").split("\t") for l in open(sys.argv[1], encoding="utf-8") if l.strip()]
head, sub, rows = grid[0], grid[1], grid[2:]
races = [(c, int(head[c][2:])) for c in range(3, len(sub) - 1) if sub[c] == "Pl" and sub[c + 1] == "Pkt" and head[c].startswith("W ")]
page = open(sys.argv[2], encoding="utf-8").read()
table = page[page.index('<table class="results">'):page.index("</table>")]
shown = [re.findall(r"<td[^>]*>(.*?)</td>", l) for l in table.split("\n") if l.startswith("<tr><td")]
keeping = {"RDG", "SCP", "DPI", "ZFP"}
def cell(place, points):
    points = points.strip()
    mark = points[-1] if points and points[-1].isalpha() else ""
    value = points[:-1].strip() if mark else points
    discarded = value.startswith("(")
    value = value.strip("()")
    text = value if place.strip() in keeping else place.strip()
    return ("(" + text + ")" if discarded else text) + mark
assert len(shown) == len(rows), f"{len(shown)} rows on the page, {len(rows)} in the grid"
for g, h in zip(rows, shown):
    sail = g[sub.index("Segel-Nr.")].strip()
    country = g[sub.index("Land")].strip() if "Land" in sub else ""
    want = [g[0].strip(), country + " " + sail if country else sail]
    want += [cell(g[c], g[c + 1]) for c, _ in races] + [g[races[-1][0] + 2].strip()]  # total, before RL points
    got = [h[0], h[1]] + h[4:4 + len(races)] + [h[-1]]
    assert got == want, f"page {got} grid {want}"
    assert len(h) == 4 + len(races) + 1, h
print(f"{len(rows)} boats, races {[w for _, w in races]}")
PY
}
compare 1 grid1 >/dev/null || fail "class 1 differs from its score grid"
compare 2 grid2 >/dev/null || fail "class 2 differs from its score grid"
grep -q '<meta charset="utf-8">' "$work/page1" || fail "the page does not say UTF-8"
[[ $(status "$base/") == 200 ]] || fail "/ is not served"
[[ $(status "$base/klasse/1/wettfahrt/2") == 200 ]] || fail "a race page is not served"
curl -s "$base/klasse/1/wettfahrt/2" >"$work/race2"
grep -q "Wettfahrtstart: 13:35" "$work/race2" && grep -q "Windrichtung: SW" "$work/race2" ||
    fail "the race page does not show its protocol"
[[ $(status "$base/klasse/1/meldeliste") == 200 ]] || fail "the entry list is not served"
[[ $(status "$base/klasse/1?lang=en") == 200 ]] || fail "the English page is not served"

# Unknown routes and traversal attempts, sent as they are (no normalising by the client).
for path in /nichts /klasse/99 /klasse/1/wettfahrt/9 /../../etc/passwd /%2e%2e/%2e%2e/etc/passwd \
    /%2E%2E/R.r47 //etc/passwd /R.r47 '/klasse\1' '/..\..\R.r47' /klasse/1/.. /klasse/./1; do
    got=$(status --path-as-is "$base$path")
    [[ $got == 404 ]] || fail "$path gave $got, not 404"
done
curl -s --path-as-is "$base/../R.r47" | grep -q "Diese Seite gibt es nicht" || fail "404 is no short German page"

# Only GET and HEAD.
for method in POST PUT DELETE OPTIONS PATCH; do
    got=$(status -X "$method" "$base/")
    [[ $got == 405 ]] || fail "$method gave $got, not 405"
done
[[ $(curl -s -o /dev/null -w '%{http_code} %{size_download}' -I "$base/klasse/1") == "200 0" ]] ||
    fail "HEAD does not answer 200 without a body"

# Oversized requests.
long=$(head -c 3000 /dev/zero | tr '\0' 'a')
got=$(status "$base/klasse/$long")
[[ $got == 414 ]] || fail "a request line of 3000 bytes gave $got, not 414"
fill=$(head -c 9000 /dev/zero | tr '\0' 'b')
got=$(status -H "X-Fill: $fill" "$base/")
[[ $got == 431 ]] || fail "a header of 9000 bytes gave $got, not 431"
[[ $(status "$base/") == 200 ]] || fail "the server does not answer after the refusals"

# 304 while nothing changed; a new result and a new tag after the class is scored again.
tag=$(tag_of "$base/klasse/1")
[[ -n $tag ]] || fail "no ETag"
[[ $(status -H "If-None-Match: $tag" "$base/klasse/1") == 304 ]] || fail "an unchanged page does not answer 304"
"$cli" score "$group" --class 1 --races 1,2,3,4,5 >"$work/grid1" 2>/dev/null
sleep 1.2 # the server looks at the group at most once a second
[[ $(status -H "If-None-Match: $tag" "$base/klasse/1") == 200 ]] || fail "the scored class still answers 304"
[[ $(tag_of "$base/klasse/1") != "$tag" ]] || fail "the scored class kept its tag"
compare 1 grid1 | grep -q "races \[1, 2, 3, 4, 5\]" || fail "the page does not show the new scoring run"

# Ctrl+C ends the server cleanly.
kill -INT "$server"
wait "$server" || fail "the server ended with status $?"
server=
grep -q "^http://127.0.0.1:$port/$" "$work/serve.out" || fail "the address was not written"
grep -q "^stopped$" "$work/serve.out" || fail "the server did not say it stopped"
echo "serve: every check passed"
