#!/usr/bin/env bash
# Prints the four page kinds (curve page, hourly table, month tide table, month sun table) through
# a real CUPS queue, the cups-pdf printer, on A4 and on Letter, and checks what comes out with
# check-pages.sh, as the tests check Qt's PDF output: the paper size, no blank page, nothing
# within 10 mm of the paper's edge, and on the curve page the pen widths of the curve, the grid
# and the frame. See README.md beside it.
#   tools/printcheck/printcheck.sh [-b BUILD_DIR] [-o OUT_DIR] [-d YYYY-MM-DD] [-p QUEUE]
#                                  [--curve-png FILE]
# Exit status: 0 every check passed, 1 a check failed, 2 it could not print.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../../build
out=${TMPDIR:-/tmp}/printcheck
day=2026-07-16
queue=PDF
curve_png=
while [ $# -gt 0 ]; do
    case "$1" in
        -b) build=$2; shift 2 ;;
        -o) out=$2; shift 2 ;;
        -d) day=$2; shift 2 ;;
        -p) queue=$2; shift 2 ;;
        --curve-png) curve_png=$2; shift 2 ;;
        *) echo "usage: $0 [-b BUILD_DIR] [-o OUT_DIR] [-d YYYY-MM-DD] [-p QUEUE] [--curve-png FILE]" >&2; exit 2 ;;
    esac
done
tool=$build/tools/tidewyn-screenshot
# cups-pdf names its files after the documents' titles: Tidewyn_Vizoz_curve...-job_N.pdf
kinds=(curve hourly_details month_table sun_times)

# The tool prints in the caller's locale; the other commands' output is read in the C locale.
c() { LC_ALL=C "$@"; }
give_up() { echo "printcheck: $*" >&2; exit 2; }
[ -x "$tool" ] || give_up "$tool is missing: build the target tidewyn-screenshot"
for cmd in cupsd lpadmin lpinfo lpstat lpoptions pdfinfo pdftoppm pdftocairo python3; do
    command -v "$cmd" >/dev/null ||
        give_up "$cmd is missing: apt-get install -y cups printer-driver-cups-pdf poppler-utils python3"
done

# CUPS and its PDF printer, as README.md's "A printer to try printing with" sets them up.
if ! c lpstat -r 2>/dev/null | grep -q "is running"; then
    cupsd || give_up "cupsd does not start"
    for _ in $(seq 50); do c lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
fi
if ! c lpstat -p "$queue" >/dev/null 2>&1; then
    ppd=$(c lpinfo -m | awk '/CUPS-PDF_opt\.ppd/ { print $1; exit }')
    [ -n "$ppd" ] || give_up "no cups-pdf driver: apt-get install -y printer-driver-cups-pdf"
    lpadmin -p "$queue" -v cups-pdf:/ -m "$ppd" -E
    c lpstat -d 2>/dev/null | grep -q "system default destination:" || lpadmin -d "$queue"
fi

# cups-pdf writes into the folder "Out" of its configuration, ${HOME}/PDF unless set otherwise.
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
# shellcheck disable=SC2016  # ${HOME} and ${USER} as the configuration writes them
pdf_dir=$(awk -v home="$home" -v user="$user" '$1 == "Out" { out = $2 }
    END { if (out == "") out = "${HOME}/PDF"; gsub(/\$\{HOME\}/, home, out); gsub(/\$\{USER\}/, user, out); print out }' \
    /etc/cups/cups-pdf.conf 2>/dev/null || echo "$home/PDF")

# The queue's paper is set for each run and put back at the end.
paper_was=$(c lpoptions -p "$queue" -l | sed -n 's/^PageSize[^:]*:.*\*\([^ ]*\).*/\1/p')
trap '[ -n "$paper_was" ] && lpadmin -p "$queue" -o PageSize="$paper_was" -o media-default="$paper_was"' EXIT

# The checks of the sheets, shared with the tests.
check=$here/check-pages.sh
failed=0
mkdir -p "$out"
for paper in A4 Letter; do
    echo "== $paper on $queue, $day, LC_ALL=${LC_ALL:-} LANG=${LANG:-}"
    dir=$out/$paper
    rm -rf "$dir"
    mkdir -p "$dir"
    lpadmin -p "$queue" -o PageSize=$paper -o media-default=$paper ||
        give_up "cannot set the paper of $queue (lpadmin wants root or the group lpadmin)"
    since=$dir/.since
    touch "$since"
    "$tool" --print-pages "$queue" "$day" 2>"$dir/tool.log" || { cat "$dir/tool.log" >&2; give_up "printing failed"; }
    for _ in $(seq 240); do [ -z "$(c lpstat -o "$queue" 2>/dev/null)" ] && break; sleep 0.25; done
    [ -z "$(c lpstat -o "$queue" 2>/dev/null)" ] || give_up "the jobs on $queue did not finish: lpstat -o $queue"

    for kind in "${kinds[@]}"; do
        file=$(find "$pdf_dir" -maxdepth 1 -name "*_${kind}[_-]*.pdf" -newer "$since" | sort | tail -n 1)
        if [ -z "$file" ]; then
            continue  # check-pages.sh tells it
        fi
        mv "$file" "$dir/$kind.pdf"
        pdftocairo -png -gray -r 100 "$dir/$kind.pdf" "$dir/$kind"  # to look at
    done
    status=0
    "$check" "$dir" "$paper" || status=$?
    [ "$status" = 2 ] && give_up "the sheets in $dir could not be checked"
    [ "$status" = 0 ] || failed=1
    if [ -n "$curve_png" ] && [ "$paper" = A4 ] && [ -f "$dir/curve.pdf" ]; then
        # Cairo draws each line as wide as it is; poppler's own renderer snaps thin lines to
        # whole pixels, so that lines of one width look uneven.
        pdftocairo -png -gray -r 300 -singlefile "$dir/curve.pdf" "${curve_png%.png}"
        echo "wrote $curve_png (300 dpi)"
    fi
    rm -f "$since"
done
echo "PDFs and pictures at 100 dpi in $out"
if [ "$failed" = 0 ]; then echo "printcheck: passed"; else echo "printcheck: FAILED"; fi
exit "$failed"
