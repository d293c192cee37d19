#!/usr/bin/env bash
# From a shell: kielwasser-cli links no Qt library, and the verbs that write no printed list load none
# at run time either (nor ICU, which Qt brings), nor libxlsxwriter with libcrypto unless they write a
# spreadsheet; the list verbs load the renderer plug-in from beside the program, and a program
# without it says so and writes nothing. The loaded libraries are the
# dynamic loader's own account (LD_DEBUG=libs), which includes those loaded with dlopen.
set -euo pipefail
cli=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}

needed=$(readelf -d "$cli" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[[ -n $needed ]] || fail "readelf shows no NEEDED entries of $cli"
if grep -Ei '^lib(Qt|icu|xlsxwriter|crypto)' <<< "$needed"; then fail "$cli links the libraries above"; fi

# Runs the program and writes the names of the libraries the loader initialised into $work/libs.
loaded() {
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld" "$cli" "$@" > "$work/out" 2> "$work/err" || {
        cat "$work/err" >&2
        fail "kielwasser-cli $* failed"
    }
    sed -n 's/.*calling init: //p' "$work"/ld.* | xargs -n1 basename | sort -u > "$work/libs"
    rm -f "$work"/ld.*
    grep -q '^libc\.so' "$work/libs" || fail "the loader's account of kielwasser-cli $* names no libc"
}

settings=$work/settings.ini
plain=(
    "--version"
    "import-csv $example $work/R.r47"
    "score $work/R.r47 --class 1 --races 1,2,3"
    "export-csv $work/R.r47 $work/R.csv"
    "html $work/R.r47 --class 1 --list 245 --settings $settings $work/R.htm"
)
for command in "${plain[@]}"; do
    # shellcheck disable=SC2086
    loaded $command
    if grep -Ei '^(lib(Qt|icu|xlsxwriter|crypto)|kielwasser-)' "$work/libs"; then
        fail "kielwasser-cli $command loaded the libraries above"
    fi
done

# A spreadsheet loads libxlsxwriter when it is written.
"$cli" import-master clubs "$(dirname "$example")/Clubs.tsv" "$work/Clubs.db" > /dev/null 2>&1 ||
    fail "import-master of the example clubs failed"
loaded export-master "$work/Clubs.db" "$work/Clubs.xlsx"
grep -q '^libxlsxwriter\.so' "$work/libs" || fail "export-master to .xlsx did not load libxlsxwriter"
[[ $(head -c 2 "$work/Clubs.xlsx") == "PK" ]] || fail "export-master wrote no spreadsheet"

# The printed list loads the renderer and with it Qt's GUI library: the account above would show them.
loaded pdf "$work/R.r47" --list 245 --class 1 --settings "$settings" "$work/R.pdf"
for library in kielwasser-render.so libQt6Gui.so.6; do
    grep -qx "$library" "$work/libs" || fail "kielwasser-cli pdf did not load $library"
done
[[ $(head -c 5 "$work/R.pdf") == "%PDF-" ]] || fail "kielwasser-cli pdf wrote no PDF"

# The same program without its plug-ins beside it (a hard link in a folder of its own, or a copy).
mkdir "$work/alone"
ln "$cli" "$work/alone/kielwasser-cli" 2> /dev/null || cp "$cli" "$work/alone/kielwasser-cli"
status=0
"$work/alone/kielwasser-cli" pdf "$work/R.r47" --list 245 --class 1 --settings "$settings" "$work/alone/R.pdf" \
    > /dev/null 2> "$work/err" || status=$?
[[ $status -eq 1 ]] || fail "without the renderer kielwasser-cli pdf ended with $status, not 1"
grep -q "kielwasser-cli pdf needs the list renderer, which is not installed: there is no kielwasser-render.so in $work/alone" \
    "$work/err" || fail "without the renderer kielwasser-cli pdf said: $(cat "$work/err")"
[[ ! -e $work/alone/R.pdf ]] || fail "without the renderer kielwasser-cli pdf wrote a file"
"$work/alone/kielwasser-cli" export-csv "$work/R.r47" "$work/alone/R.csv" 2> "$work/err" ||
    fail "without the plug-ins export-csv failed: $(cat "$work/err")"
echo "loaded libraries: plain verbs without Qt or libxlsxwriter, pdf with the renderer, export-master with libxlsxwriter; a missing renderer is reported"
