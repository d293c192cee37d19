#!/usr/bin/env bash
# From a shell: after the same scoring runs, the text of every result list (kielwasser-cli pdf, read
# back with pdftotext) shows each boat with the rank and total that export-csv writes for it; a PDF
# that cannot be written leaves nothing under its name, and a failed list keeps an older file.
set -euo pipefail
cli=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" import-csv "$example" "$work/R.r47" 2>/dev/null
declare -A races=([1]=1,2,3,4,5 [2]=1,2,3,4 [3]=1,2,3,4 [4]=1,2,3 [5]=1,2,3)
for class in 1 2 3 4 5; do
    "$cli" score "$work/R.r47" --class "$class" --races "${races[$class]}" >/dev/null 2>&1
done
"$cli" export-csv "$work/R.r47" "$work/R.csv"
checked=0
for kind in 245 246 235 238 233; do
    for class in 1 2 3 4 5; do
        "$cli" pdf "$work/R.r47" --list "$kind" --class "$class" --status 2 "$work/l.pdf" >/dev/null 2>&1
        pdftotext -layout "$work/l.pdf" "$work/l.txt"
        # #Seg fields: 5 sail number, 33 primary class, 59 overall rank, 60 total points
        while IFS=';' read -r -a f; do
            [[ "${f[0]}" == "#Seg" && "${f[32]}" == "$class" ]] || continue
            rank=${f[58]} sail=${f[4]} total=${f[59]}
            if ! grep -Eq "^ *${rank} +[A-Z]{3} +${sail} .* ${total}( |$)" "$work/l.txt"; then
                echo "list $kind class $class: no line with rank $rank, sail number $sail and total $total" >&2
                cat "$work/l.txt" >&2
                exit 1
            fi
            checked=$((checked + 1))
        done < <(iconv -f cp1252 -t utf-8 "$work/R.csv")
    done
done
[[ $checked -gt 100 ]] || { echo "only $checked boats checked" >&2; exit 1; }
pdffonts "$work/l.pdf" | grep -q "LiberationSans .* yes" || { echo "fonts not embedded" >&2; exit 1; }

mkdir "$work/readonly"
chmod 555 "$work/readonly"
if "$cli" pdf "$work/R.r47" --list 245 --class 1 "$work/readonly/l.pdf" >/dev/null 2>&1 && [[ $EUID -ne 0 ]]; then
    echo "a PDF in a read-only folder was reported as written" >&2
    exit 1
fi
if "$cli" pdf "$work/R.r47" --list 245 --class 1 "$work/missing/l.pdf" 2>"$work/err.txt"; then
    echo "a PDF in a missing folder was reported as written" >&2
    exit 1
fi
grep -q "^Error: Die PDF-Datei" "$work/err.txt"
[[ ! -e "$work/missing/l.pdf" ]]
echo "older file" > "$work/old.pdf"
if "$cli" pdf "$work/R.r47" --list 245 --class 9 "$work/old.pdf" 2>/dev/null; then
    echo "a list of a missing class was written" >&2
    exit 1
fi
[[ "$(cat "$work/old.pdf")" == "older file" ]]
echo "$checked boats checked"
