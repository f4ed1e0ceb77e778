#!/usr/bin/env bash
# Checks the rules of the source tree that the compiler does not see, and names each breach by
# file and line:
#   - SDL and OpenGL are called and included in platform/ only (tests aside);
#   - each folder includes only the folders docs/architecture.md gives it (nothing upward).
# Usage: scripts/check-boundaries.sh [tree]   (the repository by default). Exit status 1 on any
# breach.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"

breaches=0
report() { # <what is wrong>, with file:line:text lines on standard input
    local file line rest
    while IFS=: read -r file line rest; do
        printf '%s:%s: %s\n' "$file" "$line" "$1"
        breaches=$((breaches + 1))
    done
}

# Every source file of the tree but build folders and version control.
mapfile -t sources < <(find . \( -name '.git' -o -name 'build*' \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)

grep_sources() { # <extended regex> <files...>: file:line:text of every match
    local pattern=$1
    shift
    [ $# -gt 0 ] || return 0
    grep -HnE "$pattern" "$@" || true
}

# SDL and OpenGL outside the platform layer and the tests.
outside=()
for f in "${sources[@]}"; do
    case "$f" in platform/* | tests/*) ;; *) outside+=("$f") ;; esac
done
report "SDL or OpenGL outside platform/: call it through the platform layer" < <(
    grep_sources '\bSDL_[A-Za-z0-9_]+\(|\bgl[A-Z][A-Za-z0-9]*\(|#include *<(SDL|GL/)' \
        "${outside[@]+"${outside[@]}"}")

# Includes that run upward or sideways. Each folder lists the folders whose headers it may
# include; a header named without a folder lies beside the file.
report "includes a header of a layer above it (docs/architecture.md)" < <(
    grep_sources '^#include *"[^"]*/' "${sources[@]+"${sources[@]}"}" | awk -F: '
    function allowed(file) {
        if (file ~ /^platform\//) return "platform"
        if (file ~ /^engine\/core\//) return "platform engine/core"
        if (file ~ /^engine\/input\//) return "platform engine/core engine/input"
        if (file ~ /^engine\/sound\//) return "platform engine/core engine/sound"
        if (file ~ /^engine\/render\//) return "platform engine/core engine/render"
        if (file ~ /^engine\/motion\//) return "platform engine/core engine/render engine/motion"
        if (file ~ /^engine\/resource\//)
            return "platform engine/core engine/render engine/motion engine/sound engine/resource"
        if (file ~ /^engine\//) return "platform engine"
        if (file ~ /^d3dapp\//) return "platform engine d3dapp"
        if (file ~ /^fighter\//) return "platform engine d3dapp fighter"
        if (file ~ /^stage\//) return "platform engine d3dapp stage"
        if (file ~ /^scene\//) return "platform engine d3dapp fighter stage scene"
        if (file ~ /^app\//) return "platform engine d3dapp fighter scene stage app"
        if (file ~ /^tools\//) return "platform engine d3dapp fighter scene stage tools"
        if (file ~ /^vantorconfig\//) return "platform engine vantorconfig"
        return ""
    }
    {
        folders = allowed($1)
        if (folders == "") next
        included = $0
        sub(/^[^:]*:[^:]*:#include *"/, "", included)
        sub(/".*/, "", included)
        n = split(folders, list, " ")
        for (i = 1; i <= n; ++i)
            if (index(included, list[i] "/") == 1) next
        print
    }')

if [ $breaches -gt 0 ]; then
    echo "$breaches breach(es) of the source tree's rules" >&2
    exit 1
fi
