#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
#   scripts/test.sh              the normal build, in build/ (the folder and options of run.sh)
#   scripts/test.sh --sanitize   also a second build under AddressSanitizer and
#                                UndefinedBehaviorSanitizer, in build-sanitize/
#   -j N                         N build and test jobs at once (default: the number of cores)
# The sanitizer build fails on any compiler warning, the normal one only with TIDEWYN_WERROR=ON
# in the environment, as CI sets it (see build-common.sh); a file off .clang-format, or an
# include that runs back up the folders' floors, fails before either.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-common.sh

sanitize=0
while [ $# -gt 0 ]; do
    case "$1" in
        --sanitize) sanitize=1; shift ;;
        -j) set_jobs "${2:-}"; shift 2 ;;
        -j*) set_jobs "${1#-j}"; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

# poppler-utils: a test reads the rendered manual with pdftotext, and one renders the printed
# pages with pdftoppm, which python3 measures (tools/printcheck/measure.py); xvfb and xauth: a
# test pastes the X11 selection on a virtual display; xdotool, openbox and x11-utils: a test
# drives the program by its keys on a virtual display, with and without a window manager (xprop,
# xwininfo and xmessage from x11-utils).
./scripts/install-deps.sh poppler-utils python3 xvfb xauth xdotool openbox x11-utils

# Every C++ file of the project as the repository's .clang-format lays it out.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -co --exclude-standard '*.cpp' '*.h'
else
    find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run --Werror

# Includes run only down the floors of the folders, never back up or across.
FLOORS_JOBS=$jobs ./scripts/check-floors.sh

run_build() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure --timeout 900 -j "$jobs"
}

run_build build "${build_options[@]}"
if [ "$sanitize" = 1 ]; then
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_build build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDEWYN_SANITIZE=ON -DTIDEWYN_BENCH=OFF -DTIDEWYN_WERROR=ON
fi
