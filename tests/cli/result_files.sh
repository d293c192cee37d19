#!/usr/bin/env bash
# From a shell: the result files of the example regatta (text file, HTML page, entry-list and
# certificate data files, German and English) after the same scoring runs, compared byte for byte
# with the files kept under tests/data/result-files. The time a page was made is the one thing
# that differs between runs; it is set to a fixed text before the comparison.
# KW_UPDATE_GOLDEN=1 writes the files anew instead (check them by hand before keeping them).
set -euo pipefail
cli=$1
example=$2
golden=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" import-csv "$example" "$work/R.r47" 2>/dev/null
declare -A races=([1]=1,2,3,4,5 [2]=1,2,3,4 [3]=1,2,3,4 [4]=1,2,3 [5]=1,2,3)
for class in 1 2 3 4 5; do
    "$cli" score "$work/R.r47" --class "$class" --races "${races[$class]}" >/dev/null 2>&1
done
mkdir "$work/out"
write() { # name, verb and its options
    local name=$1
    shift
    "$cli" "$@" "$work/R.r47" "$work/out/$name" >/dev/null
}
write "Erg_Opti A.txt" text --class 1 --list 246 --status 2
write "Erg_Opti A_en.txt" text --class 1 --list 235 --english --status 0
write "Erg_Yardstick Kielboote.txt" text --class 4 --list 238 --status 2
write "Erg_Opti A.htm" html --class 1 --list 245 --status 2
write "Erg_ORC Club_en.htm" html --class 5 --list 238 --english --status 2
write "Erg_Pirat_Presse.htm" html --class 3 --list 250 --first-third --home-town
write "Mel_Pirat.txt" entry-file --class 3
write "Mel_Yardstick Kielboote_en.txt" entry-file --class 4 --print-boat --english
write "Mel_Yardstick Kielboote.htm" html --class 4 --list 12 --print-yardstick-reason
write "Urk_Pirat.txt" certificate-file --class 3
# The time of making: "Stand:  " or "Produced:  " + date and time.
sed -i -E 's/(Stand|Produced):  [0-9]{2}\.[0-9]{2}\.[0-9]{4}  [0-9]{2}:[0-9]{2}/\1:  01.01.2026  12:00/' "$work"/out/*.htm
if [[ "${KW_UPDATE_GOLDEN:-}" == 1 ]]; then
    mkdir -p "$golden"
    cp "$work"/out/* "$golden"/
    exit 0
fi
status=0
for file in "$work"/out/*; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$golden/$name"; then
        echo "$name differs from the kept file:" >&2
        diff <(iconv -f cp1252 -t utf-8 "$golden/$name" | cat -A) <(iconv -f cp1252 -t utf-8 "$file" | cat -A) >&2 || true
        status=1
    fi
done
[[ $(ls "$golden" | wc -l) -eq $(ls "$work/out" | wc -l) ]] || { echo "kept files and written files differ in number" >&2; status=1; }
exit $status
