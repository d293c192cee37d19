#!/usr/bin/env bash
# From a shell: the race committee's sheets written with kielwasser-cli pdf and read back with
# pdftotext. The finish list of a race shows the boats of the class in the order of their results
# (ranks, or elapsed times, then codes) as the exchange file holds them; the start check list of
# three classes is one sheet set with every boat of the three; the blank sheets refuse to run
# without their number of lines.
set -euo pipefail
cli=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" import-csv "$example" "$work/R.r47" 2>/dev/null
for class in 1 2 3 4; do
    "$cli" score "$work/R.r47" --class "$class" --races 1,2,3 >/dev/null 2>&1
done
"$cli" export-csv "$work/R.r47" "$work/R.csv"
iconv -f cp1252 -t utf-8 "$work/R.csv" > "$work/R.txt"

# Classes 1 to 3 record ranks, class 4 elapsed times.
for class in 1 2 3 4; do
    for race in 1 2; do
        "$cli" pdf "$work/R.r47" --list 25 --class "$class" --race "$race" "$work/f.pdf" >/dev/null 2>&1
        pdftotext -layout "$work/f.pdf" "$work/f.txt"
        # #Er fields: 1 entry key, 3 race, 4 sail number, 6 sailed rank, 9 elapsed time, 16 code
        awk -F';' -v class="$class" -v race="$race" '
            $1 == "#Er" && $4 == race && substr($2, 19, 2) + 0 == class {
                code = $17; gsub(/ /, "", code)
                rank = $7; gsub(/ /, "", rank)
                if (code != "") key = code
                else if (class == 4) key = $10
                else key = sprintf("%3s", rank == "" ? "" : rank)
                value = code != "" ? code : (class == 4 ? $10 : rank)
                print key "\t" $2 "\t" $5 " " value
            }' "$work/R.txt" | LC_ALL=C sort -t$'\t' -k1,1 -k2,2 | cut -f3 > "$work/expected.txt"
        grep -E '^[A-Z]{3} ' "$work/f.txt" | awk '{ print $2 " " $NF }' > "$work/printed.txt"
        if ! diff "$work/expected.txt" "$work/printed.txt" >&2; then
            echo "finish list of class $class race $race differs from the results" >&2
            exit 1
        fi
        [[ -s "$work/printed.txt" ]] || { echo "finish list of class $class race $race is empty" >&2; exit 1; }
    done
done

# One start check list for classes 1 to 3: every boat of the three, each once.
"$cli" pdf "$work/R.r47" --list 21 --class M:1,2,3 --empty-rows 2 "$work/s.pdf" >/dev/null
pdftotext -layout "$work/s.pdf" "$work/s.txt"
grep -c "Check-Liste für den Start" "$work/s.txt" >/dev/null
awk -F';' '$1 == "#Seg" && ($33 + 0 >= 1 && $33 + 0 <= 3) { print $5 }' "$work/R.txt" | sort > "$work/boats.txt"
grep -E '^ *[A-Z]{3} ' "$work/s.txt" | awk '{ print $2 }' | sort > "$work/sheet.txt"
diff "$work/boats.txt" "$work/sheet.txt" >&2 || { echo "start check list misses or repeats boats" >&2; exit 1; }
[[ $(wc -l < "$work/boats.txt") -gt 20 ]]

# The blank sheets need their lines (the page's default is the boats of the class); the finish list
# its race.
for args in "--list 22 --class 1 --max-boats 0" "--list 24 --class 1 --max-boats 0" "--list 25 --class 1"; do
    # shellcheck disable=SC2086
    if "$cli" pdf "$work/R.r47" $args "$work/x.pdf" 2>/dev/null; then
        echo "pdf $args ran without its required option" >&2
        exit 1
    fi
done
"$cli" pdf "$work/R.r47" --list 22 --class 1 --max-boats 30 "$work/x.pdf" >/dev/null
[[ $(pdftotext -layout "$work/x.pdf" - | grep -cE '^ *[0-9]+ *$|^ *[0-9]+ ') -ge 30 ]]
boats=$(awk -F';' '$1 == "#Seg" && $33 + 0 == 1' "$work/R.txt" | wc -l)
"$cli" pdf "$work/R.r47" --list 22 --class 1 "$work/x.pdf" >/dev/null
lines=$(pdftotext -layout "$work/x.pdf" - | grep -cE '^ *[0-9]+ *$|^ *[0-9]+ ')
[[ $lines -ge $boats && $lines -lt 30 ]] || { echo "finish sheet of class 1: $lines lines for $boats boats" >&2; exit 1; }
echo "race committee sheets checked"
