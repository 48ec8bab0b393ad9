# Sourced by run.sh and test.sh. Both build in build/ with the same options, so that either
# command rebuilds only what changed since the other ran; both take -j N (default: the number
# of cores). Warnings do not stop this build: a newer compiler than Debian 12's may add some,
# and the user must still get the program. CI sets TIDEWYN_WERROR=ON in the environment, so that
# there a warning fails this optimised build too; the sanitizer build (test.sh --sanitize) always
# fails on any warning.
# shellcheck shell=bash

build_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DTIDEWYN_WERROR=${TIDEWYN_WERROR:-OFF}")
jobs=$(nproc 2>/dev/null || echo 2)

# Takes the job count given to -j; a count that is not a whole number above 0 ends the script.
set_jobs() {
    if [[ ! ${1:-} =~ ^[1-9][0-9]*$ ]]; then
        echo "-j needs a number of jobs above 0, not '${1:-}'" >&2
        exit 2
    fi
    jobs=$1
}
