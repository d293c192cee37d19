#!/usr/bin/env bash
# From a shell: kielwasser-cli import-csv and then export-csv give back the example regatta byte for byte.
set -euo pipefail
cli=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" import-csv "$example" "$work/Beispiel.r47" 2>"$work/import.log"
"$cli" export-csv "$work/Beispiel.r47" "$work/Beispiel.csv"
cmp "$example" "$work/Beispiel.csv"
# An existing group stays as it is without --force.
if "$cli" import-csv "$example" "$work/Beispiel.r47" 2>/dev/null; then
    echo "an existing group was overwritten without --force" >&2
    exit 1
fi
