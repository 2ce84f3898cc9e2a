# The desktop can match the game's window to its menu entry and to its process: the window's class
# (WM_CLASS) is the desktop entry's StartupWMClass, and _NET_WM_PID names the game's process.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup "$@"
DESKTOP_ENTRY=$(dirname "${BASH_SOURCE[0]}")/../../packaging/brellix.desktop

wm_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"

start_game
wait_window
wait_for_line "STATE:: MAIN_MENU"
by_class=$(xdotool search --class "^$wm_class\$" 2>/dev/null | head -n1 || true)
echo "window $WID; by the class $wm_class: ${by_class:-none}"
[ "$by_class" = "$WID" ] || fail "no window of the class $wm_class"
by_name=$(xdotool search --classname '^brellix$' 2>/dev/null | head -n1 || true)
[ "$by_name" = "$WID" ] || fail "the window's instance name is not brellix"
pid=$(xdotool getwindowpid "$WID" 2>/dev/null || true)
echo "_NET_WM_PID: ${pid:-none}, the game: $GAME_PID"
[ "$pid" = "$GAME_PID" ] || fail "the window names the process ${pid:-none}, not the game's $GAME_PID"
echo "PASS"
