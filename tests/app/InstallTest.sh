#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives a program folder that runs from there on its
# own: every file it needs, binaries whose run path is only $ORIGIN, the program started headless
# (under a virtual X server of its own) to its main window with its libraries taken from the
# prefix, and a second install that keeps the folder's databases and settings. Removes only its
# own prefix.
#   InstallTest.sh <cmake> <build folder>
set -uo pipefail
cmake=$1
build=$(realpath "$2")

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tarnwell-install.XXXXXX")
program=""
xserver=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
    rm -rf "$prefix"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
folder="$prefix/Tarnwell"
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$folder" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log"; fail "the install failed"; }

for file in tarnwell libIDwexADO.so libQuarrow.so libDwexSpell.so libDwexRepair.so libVindle.so libBellwick.so \
            odbc/odbcinst.ini IDwexADO.ini data/slink/slink.dbc data/tarn/tarn.dbc \
            importfiles/students.csv importfiles/students.txt; do
    [ -f "$folder/$file" ] || fail "$file is missing from the installed folder"
done
for dir in exportfiles logs; do
    [ -d "$folder/$dir" ] || fail "the folder $dir is missing"
done
[ "$(sqlite3 "$folder/data/slink/slink.dbc" 'SELECT count(*) FROM Codes')" -gt 0 ] ||
    fail "the link database has no shipped codes"

# Every binary finds its libraries beside itself, and all of them are found without the build.
while IFS= read -r -d '' file; do
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
    [ "$paths" = '$ORIGIN' ] || fail "${file#"$folder"/} has the run path '$paths'"
    missing=$(env -u LD_LIBRARY_PATH ldd "$file" | grep -E 'not found|'"$build")
    [ -z "$missing" ] || fail "${file#"$folder"/} resolves outside its folder: $missing"
done < <(find "$folder" -maxdepth 1 -type f \( -name '*.so' -o -name tarnwell \) -print0)

# The installed program, started with nothing pointing at it, reaches its main window. The
# virtual X server picks a free display itself and names it once it listens, so test runs side
# by side never race for one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$prefix/display" 2>"$prefix/xvfb.log" &
xserver=$!
for _ in $(seq 1 300); do
    [ -s "$prefix/display" ] && break
    kill -0 "$xserver" 2>/dev/null || break
    sleep 0.1
done
[ -s "$prefix/display" ] || { cat "$prefix/xvfb.log"; fail "the virtual X server did not start"; }
export DISPLAY=":$(head -n 1 "$prefix/display")"
unset QT_QPA_PLATFORM ODBCSYSINI LD_LIBRARY_PATH
(cd / && exec "$folder/tarnwell") &
program=$!
timeout 60 xdotool search --sync --onlyvisible --name "Data Import and Validation" >/dev/null ||
    fail "the installed program showed no main window"
maps=$(cat "/proc/$program/maps")
if grep -q "$build" <<<"$maps"; then
    grep "$build" <<<"$maps" | awk '{print $6}' | sort -u
    fail "the installed program loaded libraries from the build folder"
fi
grep -q "$folder/libIDwexADO.so" <<<"$maps" || fail "libIDwexADO.so was not loaded from $folder"
kill "$program"
wait "$program" 2>/dev/null
program=""

# Installing again over a folder in use keeps its databases and its edited settings.
sqlite3 "$folder/data/tarn/tarn.dbc" "CREATE TABLE student (refid TEXT); INSERT INTO student VALUES ('kept')" ||
    fail "cannot write the installed staging database"
echo '; edited by the administrator' >>"$folder/IDwexADO.ini"
"$cmake" --install "$build" --prefix "$folder" >"$prefix/install.log" 2>&1 ||
    { cat "$prefix/install.log"; fail "the second install failed"; }
[ "$(sqlite3 "$folder/data/tarn/tarn.dbc" 'SELECT refid FROM student')" = kept ] ||
    fail "the second install replaced the staging database"
grep -q 'edited by the administrator' "$folder/IDwexADO.ini" || fail "the second install replaced IDwexADO.ini"
echo "installed, started and reinstalled in $folder"
