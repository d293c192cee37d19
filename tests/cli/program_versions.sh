#!/usr/bin/env bash
# Both programs show the version of the CMake project, also without a display.
#   program_versions.sh <kielwasser> <kielwasser-cli> <version>
set -euo pipefail
gui=$1 cli=$2 version=$3
status=0
for program in "$gui" "$cli"; do
    # (Built for Windows the programs are run through a script of the emulator, and end lines with CR LF.)
    name=$(basename "$program" .sh)
    shown=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version)
    shown=${shown%$'\r'}
    if [[ "$shown" != "$name $version ("*")" ]]; then
        echo "$name --version shows \"$shown\", not version $version" >&2
        status=1
    fi
done
exit $status
