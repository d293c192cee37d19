#!/usr/bin/env bash
# From a shell: the result files of the example regatta (text file, HTML page, entry-list and
# certificate data files, German and English) after the same scoring runs, compared byte for byte
# with the files kept under tests/data/result-files. The time a page was made is the one thing
# that differs between runs; it is set to a fixed text before the comparison.
# KW_UPDATE_GOLDEN=1 writes the files anew instead (check them by hand before keeping them).
set -euo pipefail
example=$2
golden=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tool keeps the print page's stored choices in the settings of the desktop program beside it:
# a copy in a folder of its own keeps them away from the build's programs.
# A tool built for another system (Windows) is copied as it is and run through the emulator given
# as the fourth argument (Wine), so that it too finds its settings in that folder.
mkdir "$work/bin"
cli=$work/bin/kielwasser-cli
if [[ -n ${4:-} ]]; then
    cp "$1" "$work/bin/kielwasser-cli.exe"
    printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$4" "$work/bin/kielwasser-cli.exe" > "$cli"
    chmod +x "$cli"
else
    cp "$1" "$cli"
fi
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
# The example regatta does not use individual yardstick corrections: the print page offers no
# yardstick reason, so the entry list's page shows the boat types.
if "$cli" html "$work/R.r47" --class 4 --list 12 --print-yardstick-reason "$work/refused.htm" 2>/dev/null; then
    echo "--print-yardstick-reason was taken without individual yardstick corrections" >&2
    exit 1
elif [[ $? -ne 2 || -e "$work/refused.htm" ]]; then
    echo "--print-yardstick-reason without individual yardstick corrections is not a usage error" >&2
    exit 1
fi
write "Mel_Yardstick Kielboote.htm" html --class 4 --list 12 --print-boat
# With individual yardstick corrections (the regatta's tenth field) the page offers the reason.
LC_ALL=C sed -E '1s/^(#Reg_V4\.7(;[^;]*){9});N;/\1;J;/' "$example" > "$work/ystk.csv"
"$cli" import-csv "$work/ystk.csv" "$work/Y.r47" 2>/dev/null
"$cli" score "$work/Y.r47" --class 4 --races "${races[4]}" >/dev/null 2>&1
"$cli" html "$work/Y.r47" --class 4 --list 12 --print-yardstick-reason "$work/out/Mel_Yardstick Kielboote_YK.htm" >/dev/null
write "Urk_Pirat.txt" certificate-file --class 3
# The press list's boat selection went where the desktop program keeps it.
if ! grep -qx "Siegerehrung=2" "$work/bin/kielwasser.ini"; then
    echo "the boat selection of the press list is not kept in the desktop program's settings" >&2
    exit 1
fi
# One case for each fault mended in the lists and files, from regattas made for them: DNA and a
# discarded race worth 1 point (class 1), an empty wind unit (knots), heading sizes of fewer than nine
# digits, an event name with umlauts in the page title, yacht names listed in place of sail numbers
# with bow numbers enabled too, as many discards as races (class 2); the overall class of a group
# championship and the final class of a championship with final, scored with their rules.
cases=$(dirname "$0")/../data/result-cases
"$cli" import-csv "$cases/Faelle_V4.7.csv" "$work/F.r47" 2>/dev/null
"$cli" score "$work/F.r47" --class 1 --races 1,2 >/dev/null 2>&1
"$cli" score "$work/F.r47" --class 2 --races 1,2 --discards 2 >/dev/null 2>&1
"$cli" import-csv "$cases/Gruppen_V4.7.csv" "$work/G.r47" 2>/dev/null
"$cli" groups "$work/G.r47" --meander 2 >/dev/null 2>&1
for class in 1 2 3; do
    "$cli" score "$work/G.r47" --class "$class" --races 1,2 >/dev/null 2>&1
done
"$cli" import-csv "$cases/Finale_V4.7.csv" "$work/M.r47" 2>/dev/null
"$cli" score "$work/M.r47" --class 1 --races 1,2,3 >/dev/null 2>&1
"$cli" final "$work/M.r47" --race 4 --boats 4 --multiplier 2.0 --fleet-groups 2 >/dev/null 2>&1
"$cli" score "$work/M.r47" --class 2 --races 4 >/dev/null 2>&1
case_file() { # name, group, verb and its options
    local name=$1 group=$2
    shift 2
    "$cli" "$@" "$work/$group.r47" "$work/out/$name" >/dev/null
}
case_file "Fall_DNA_Streicher_1_Punkt_6WF.txt" F text --class 1 --list 245
case_file "Fall_DNA_Streicher_1_Punkt_4WF.txt" F text --class 1 --list 235
case_file "Fall_DNA_Streicher_1_Punkt_Wind_Kopf.htm" F html --class 1 --list 245
case_file "Fall_DNA_Streicher_1_Punkt_4WF.htm" F html --class 1 --list 235
case_file "Fall_DNA_Einzelwettfahrt.htm" F html --class 1 --list 131 --race 2
case_file "Fall_Meldeliste_Yachtnamen.txt" F entry-file --class 1
case_file "Fall_Meldeliste_Yachtnamen.htm" F html --class 1 --list 12
case_file "Fall_Streicher_wie_Wettfahrten.txt" F text --class 2 --list 245
case_file "Fall_Streicher_wie_Wettfahrten_Urkunden.txt" F certificate-file --class 2
case_file "Fall_Gruppen_Gesamtwertung.txt" G text --class 3 --list 245
case_file "Fall_Gruppen_Gesamtwertung_Urkunden.txt" G certificate-file --class 3
case_file "Fall_Finale.txt" M text --class 2 --list 245
case_file "Fall_Finale_Urkunden.txt" M certificate-file --class 2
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
