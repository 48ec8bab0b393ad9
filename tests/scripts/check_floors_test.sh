#!/usr/bin/env bash
# scripts/check-floors.sh on small made-up trees: an include down a floor passes; one back up,
# one across the same floor, and a folder on no floor fail, each naming the file and line. The
# check judges the headers the compiler reads: an include it skips passes, and every spelling that
# reaches an upper floor fails: a path through "..", angle brackets, a directive after a comment,
# a .hpp file, a header included only from above, a header that reads upward only inside an
# object, a path only the target's own flags resolve.
# Usage: check_floors_test.sh <path of check-floors.sh>
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
expect() {  # expect <pass|fail> <case> <text the output must hold>
    local want=$1 name=$2 text=$3 out rc=0
    out=$(bash "$check" "$work/$name" 2>&1) || rc=$?
    if { [ "$want" = pass ] && [ $rc -ne 0 ]; } || { [ "$want" = fail ] && [ $rc -eq 0 ]; } ||
        [[ $out != *"$text"* ]]; then
        echo "FAILED $name: rc $rc, output: $out"
        failures=$((failures + 1))
    else
        echo "ok $name"
    fi
}
# tree <case> <file> <line>...: writes the lines into the file of a made-up tree that holds one
# header on each floor. Each header names itself: GCC takes two files with the same bytes and
# time for one under #pragma once, and would read only the first.
tree() {
    local name=$1 file=$2 header
    shift 2
    for header in engine/state.h platform/forms.h output/daypages.h mainwindow/frmtidewyn.h; do
        mkdir -p "$work/$name/${header%/*}"
        [ -f "$work/$name/$header" ] || printf '#pragma once\n// %s\n' "$header" >"$work/$name/$header"
    done
    mkdir -p "$work/$name/$(dirname "$file")"
    printf '%s\n' "$@" >"$work/$name/$file"
}

tree down mainwindow/frmtidewyn.cpp '#include "engine/state.h"' '#include "output/daypages.h"' \
    '#include <platform/forms.h>' '#include "../engine/state.h"'
expect pass down "Includes run only down the floors."
tree unread output/frmsunrise.cpp '// #include "mainwindow/frmtidewyn.h"' '#if 0' \
    '#include "mainwindow/frmtidewyn.h"' '#endif' '/* #include "mainwindow/frmtidewyn.h" */'
expect pass unread "Includes run only down the floors."

tree up output/frmsunrise.cpp '#include "engine/state.h"' '#include "mainwindow/frmtidewyn.h"'
expect fail up "output/frmsunrise.cpp:2: output/ (floor 3) includes mainwindow/ (floor 4): mainwindow/frmtidewyn.h"
tree across adjustment/frmharmadjust.cpp '#include "output/daypages.h"'
expect fail across "adjustment/frmharmadjust.cpp:1: adjustment/ (floor 3) includes output/ (floor 3)"
tree newfolder charts/chart.cpp '#include "engine/state.h"'
expect fail newfolder "charts/ holds C++ files but stands on no floor"
tree newfolder-hpp charts/chart.hpp '#pragma once'
expect fail newfolder-hpp "charts/ holds C++ files but stands on no floor"

# Spellings of the same upward include.
tree dotdot output/frmsunrise.cpp '#include "engine/state.h"' '#include "../mainwindow/frmtidewyn.h"'
expect fail dotdot "output/frmsunrise.cpp:2: output/ (floor 3) includes mainwindow/ (floor 4): mainwindow/frmtidewyn.h"
tree through-engine output/frmsunrise.cpp '#include "engine/../mainwindow/frmtidewyn.h"'
expect fail through-engine "output/frmsunrise.cpp:1: output/ (floor 3) includes mainwindow/ (floor 4)"
tree brackets output/frmsunrise.cpp '#include <mainwindow/frmtidewyn.h>'
expect fail brackets "output/frmsunrise.cpp:1: output/ (floor 3) includes mainwindow/ (floor 4)"
tree after-comment output/frmsunrise.cpp '#include "engine/state.h"' '/* x */ #include "mainwindow/frmtidewyn.h"'
expect fail after-comment "output/frmsunrise.cpp:2: output/ (floor 3) includes mainwindow/ (floor 4)"
tree hpp output/sunpage.hpp '#pragma once' '#include "mainwindow/frmtidewyn.h"'
expect fail hpp "output/sunpage.hpp:2: output/ (floor 3) includes mainwindow/ (floor 4)"
tree cc platform/forms.cc '#include "output/daypages.h"'
expect fail cc "platform/forms.cc:1: platform/ (floor 2) includes output/ (floor 3)"

# A lower header that includes upward, included only from the floor above: every object's list
# of headers is clean, the header alone is not.
tree in-header output/daypages.h '#pragma once' '#include "mainwindow/frmtidewyn.h"'
tree in-header mainwindow/frmtidewyn.cpp '#include "output/daypages.h"' '#include "mainwindow/frmtidewyn.h"'
expect fail in-header "output/daypages.h:2: output/ (floor 3) includes mainwindow/ (floor 4): mainwindow/frmtidewyn.h"

# The other way round: a header clean alone that reads upward only as the object defines it.
tree in-object output/pick.h '#pragma once' '#ifdef PICK_FROM_ABOVE' '#include "mainwindow/frmtidewyn.h"' '#endif'
tree in-object output/frmsunrise.cpp '#define PICK_FROM_ABOVE' '#include "output/pick.h"'
expect fail in-object "output/frmsunrise.cpp: output/ (floor 3) includes mainwindow/ (floor 4) through other headers: mainwindow/frmtidewyn.h"

# With a CMakeLists.txt the flags are the build's: the header is found only through the output
# target's own include path.
tree build-flags output/frmsunrise.cpp '#include "frmtidewyn.h"'
cat >"$work/build-flags/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(floors LANGUAGES CXX)
add_library(output STATIC output/frmsunrise.cpp)
target_include_directories(output PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/mainwindow)
EOF
expect fail build-flags "output/frmsunrise.cpp:1: output/ (floor 3) includes mainwindow/ (floor 4): mainwindow/frmtidewyn.h"

exit $((failures > 0))
