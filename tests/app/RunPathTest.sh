#!/usr/bin/env bash
# No binary of the build carries a run path into the build folder, nor an empty entry (which the
# loader reads as the current folder): the program folder's binaries find their libraries beside
# themselves, the build's tools and tests relative to themselves.
#   RunPathTest.sh <build folder>
set -uo pipefail
build=$(realpath "$1")

checked=0
failures=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
    if [[ "$paths" == *"$build"* || "$paths" == :* || "$paths" == *: || "$paths" == *::* ]]; then
        echo "FAIL: ${file#"$build"/} has the run path '$paths'"
        failures=$((failures + 1))
    fi
done < <(find "$build" -path "$build/CMakeFiles" -prune -o -path '*/CMakeFiles/*' -prune -o -type f \
              \( -name '*.so' -o -name '*.so.*' -o -perm -u+x \) -print0)

program_paths=$(readelf -d "$build/bin/tarnwell" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
if [ "$program_paths" != '$ORIGIN' ]; then
    echo "FAIL: the program's run path is '$program_paths', not \$ORIGIN"
    failures=$((failures + 1))
fi
echo "$checked binaries checked"
[ "$checked" -gt 10 ] || { echo "FAIL: too few binaries found in $build"; exit 1; }
[ "$failures" -eq 0 ]
