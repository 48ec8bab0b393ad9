#!/usr/bin/env bash
# Checks the four printed page kinds, as PDF files in one folder (curve.pdf, hourly_details.pdf,
# month_table.pdf, sun_times.pdf), printed on PAPER: the paper size, ink on every page and none
# within 10 mm of the paper's edge, and on the curve page the pen widths of the curve, the grid
# and the frame. printcheck.sh runs it on the sheets of a real queue, the tests on Qt's PDF output.
#   tools/printcheck/check-pages.sh FOLDER A4|Letter
# Exit status: 0 every check passed, 1 a check failed (each printed with FAIL), 2 it could not check.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -ne 2 ]; then
    echo "usage: $0 FOLDER A4|Letter" >&2
    exit 2
fi
dir=$1
paper=$2
case $paper in
    A4) want="595.3 841.9" ;;
    Letter) want="612 792" ;;
    *) echo "check-pages: the paper must be A4 or Letter" >&2; exit 2 ;;
esac
for cmd in pdfinfo pdftoppm python3; do
    command -v "$cmd" >/dev/null ||
        { echo "check-pages: $cmd is missing: apt-get install -y poppler-utils python3" >&2; exit 2; }
done
measure=$here/measure.py
margin_mm=10
kinds=(curve hourly_details month_table sun_times)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# pdfinfo is read in the C locale.
c() { LC_ALL=C "$@"; }
failed=0
fail() { echo "  FAIL: $*"; failed=1; }
for kind in "${kinds[@]}"; do
    pdf=$dir/$kind.pdf
    if [ ! -f "$pdf" ]; then
        fail "$kind: no $kind.pdf in $dir"
        continue
    fi
    pages=$(c pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }') || true
    size=$(c pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Page size: *//p') || true
    if [ -z "$pages" ] || [ -z "$size" ]; then
        fail "$kind: pdfinfo cannot read $pdf"
        continue
    fi
    echo "$kind: $pages page(s), $size"
    read -r w h < <(echo "$size" | awk '{ print $1, $3 }')
    awk -v w="$w" -v h="$h" -v want="$want" \
        'BEGIN { split(want, s, " "); exit !((w - s[1])^2 < 4 && (h - s[2])^2 < 4) }' ||
        fail "$kind: the paper is $w x $h pt, not $paper ($want pt)"
    rm -f "$work"/*.pgm
    if ! pdftoppm -q -r 300 -gray "$pdf" "$work/$kind" || [ -z "$(ls "$work")" ]; then
        fail "$kind: the PDF does not render"
        continue
    fi
    for page in "$work/$kind"-*.pgm; do
        python3 "$measure" edges "$page" 300 "$margin_mm" ||
            fail "$kind: ink within $margin_mm mm of the edge or a blank page"
    done
    if [ "$kind" = curve ]; then
        if ! pdftoppm -q -r 600 -gray -singlefile "$pdf" "$work/curve-600"; then
            fail "curve: the PDF does not render at 600 dpi"
            continue
        fi
        python3 "$measure" curve "$work/curve-600.pgm" 600 || fail "curve: the pens are not as they should be"
    fi
done
exit "$failed"
