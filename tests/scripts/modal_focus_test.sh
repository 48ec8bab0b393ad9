#!/usr/bin/env bash
# Drives the program by its keys on a virtual display, as a VNC user does: after a message box
# closes, Alt+B opens the Clipboard menu, so the focus is back in the main window. Nothing here
# activates a window itself. Under the window manager, a click also raises the main window
# from under another program's window, and the manual, opened maximised and then restored, lies
# on the screen with its frame.
# Usage: modal_focus_test.sh <program> <bare|openbox>
#   bare: no window manager, so only the program can hand the focus back.
set -euo pipefail
program=$(realpath "$1") desktop=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it listens, so that tests run
# side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

if [ "$desktop" = openbox ]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start"; exit 1; }
fi

fail() {
    echo "FAILED: $1"
    [ -z "${KEEP:-}" ] || import -window root "$work/failed.png"
    xdotool search --onlyvisible --class tidewyn 2>/dev/null | while read -r w; do
        echo "  window $w: $(xdotool getwindowname "$w")"
    done
    exit 1
}
windows() { xdotool search --onlyvisible --class tidewyn 2>/dev/null | wc -l; }
# wait_for <count> <what>: the program's visible windows (menus and boxes included) number count.
wait_for() {
    for _ in $(seq 100); do
        [ "$(windows)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "$2"
}

mkdir -p "$work/home"
(cd "$work" && HOME="$work/home" LANG=en_GB.UTF-8 LC_ALL=en_GB.UTF-8 exec "$program" >"$work/program.log" 2>&1) &
pids+=($!)

# "Accept" in the conditions window, by the mouse: 289, 448 pixels into its client area.
wait_for 1 "the conditions window did not open"
sleep 0.5  # a window manager frames it first
conditions=$(xdotool search --onlyvisible --class tidewyn | head -1)
xdotool mousemove --window "$conditions" 289 448 click 1
for _ in $(seq 100); do
    xdotool search --onlyvisible --name 'Time Now' >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --onlyvisible --name 'Time Now' >/dev/null 2>&1 || fail "the main window did not open"
# The pointer off every window: keys must go where the focus is, not where the pointer is.
xdotool mousemove 1279 899
sleep 0.5

# File, Print, Curve asks "Print curve?"; Esc answers No.
xdotool key alt+f
sleep 0.3
xdotool key p
sleep 0.3
xdotool key c
wait_for 2 "File > Print > Curve showed no question"
xdotool key Escape
wait_for 1 "the question did not close"
sleep 0.3

xdotool key alt+b
wait_for 2 "Alt+B opened no menu after the message box closed"
echo "ok: Alt+B opens the Clipboard menu after a message box ($desktop)"
xdotool key Escape
wait_for 1 "the menu did not close"

[ "$desktop" = openbox ] || exit 0
# Under the window manager a window covered by another comes to the top when clicked: another
# program's window over most of the main window, then a click on the main window's corner.
main=$(xdotool search --onlyvisible --name 'Time Now' | head -1)
eval "$(xdotool getwindowgeometry --shell "$main")"
xmessage -geometry "600x400+$((X + 60))+$((Y + 60))" "over the main window" &
pids+=($!)
for _ in $(seq 100); do
    other=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -1 || true)
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "the covering window did not open"
sleep 0.5
# Last in the stacking list is the window on top.
top() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | awk '{print $NF}'; }
[ "$(($(top)))" = "$other" ] || fail "the covering window is not on top"
xdotool mousemove --window "$main" 20 40 click 1
for _ in $(seq 50); do
    [ "$(($(top)))" = "$main" ] && break
    sleep 0.1
done
[ "$(($(top)))" = "$main" ] || fail "a click did not raise the main window"
echo "ok: a click raises the main window over another ($desktop)"

# The manual opens maximised; restored, its frame lies on the screen, no edge off it. Help has no
# access key: the mouse opens its menu, 495, 8 pixels into the main window's client area.
xdotool mousemove --window "$main" 495 8 click 1
sleep 0.3
xdotool key Down Return
for _ in $(seq 100); do
    viewer=$(xdotool search --onlyvisible --name '^Read Manual$' 2>/dev/null | head -1 || true)
    [ -n "$viewer" ] && break
    sleep 0.1
done
[ -n "$viewer" ] || fail "Help, Help did not open the manual"
sleep 0.5
[[ $(xprop -id "$viewer" _NET_WM_STATE) == *MAXIMIZED_VERT* ]] || fail "the manual did not open maximised"
xdotool mousemove 640 8 click --repeat 2 --delay 80 1  # a double click on its title bar restores it
for _ in $(seq 50); do
    [[ $(xprop -id "$viewer" _NET_WM_STATE) == *MAXIMIZED_VERT* ]] || break
    sleep 0.1
done
[[ $(xprop -id "$viewer" _NET_WM_STATE) == *MAXIMIZED_VERT* ]] && fail "the manual was not restored"
sleep 0.3
info=$(xwininfo -id "$viewer")
X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info") Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info") HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
read -r left right above below < <(xprop -id "$viewer" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
screen=$(xdotool getdisplaygeometry)
if ((X - left < 0 || Y - above < 0 || X + WIDTH + right > ${screen% *} || Y + HEIGHT + below > ${screen#* })); then
    fail "the restored manual's frame ${WIDTH}x${HEIGHT}+$X+$Y (edges $left $right $above $below) is off the screen $screen"
fi
echo "ok: the restored manual lies on the screen ($desktop)"
