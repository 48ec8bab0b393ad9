#!/usr/bin/env bash
# The four printed page kinds as the program prints them (File menu and sunrise results, through
# its print back end), to PDF through a printer device at the printer's resolution, on one paper
# and with a laser printer's unprintable edges; then checked as tools/printcheck checks a real
# queue's sheets: the paper, ink on every page and none within 10 mm of the edge, and the curve's
# pen against the grid's and the frame's.
# Usage: printed_pages_test.sh <tidewyn-screenshot> <tools/printcheck/check-pages.sh> <A4|Letter>
set -euo pipefail
tool=$1
check=$2
paper=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A profile of its own; the pages in English.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
    XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$tool" --print-pdf "$work/$paper" "$paper" 2026-07-16
bash "$check" "$work/$paper" "$paper"
