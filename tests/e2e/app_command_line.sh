#!/usr/bin/env bash
# The command line: --help and --version answer without a display; a launch without a display
# says why in one line and exits 1 (no core dump); --toggle hides and shows a running panel,
# --show shows it, --quit quits; a command line that cannot be read changes nothing; --toggle
# with nothing running starts Marlume; a Korean interface without a Hangul font falls back to
# English with one line on stderr.
# Usage: app_command_line.sh PATH-TO-marlume
set -uo pipefail
MARLUME=${1:?usage: app_command_line.sh PATH-TO-marlume}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT

app_environment en_US.UTF-8
out="$APP_HOME/out" err="$APP_HOME/err"

# Without any display.
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=tty "$@" >"$out" 2>"$err"; }
no_display "$MARLUME" --help
check "--help exits 0 without a display" [ $? -eq 0 ]
check "--help lists the commands" grep -q -- '--toggle' "$out"
check "--help says nothing on stderr" [ ! -s "$err" ]
no_display "$MARLUME" --version
check "--version exits 0 without a display" [ $? -eq 0 ]
check "--version prints the version" grep -qx 'Marlume [0-9.]*' "$out"
no_display "$MARLUME"
status=$?
check "a launch without a display exits 1 (not a crash)" [ "$status" -eq 1 ]
check "a launch without a display says why in one line" [ "$(wc -l <"$err")" -eq 1 ]
check "the line names the missing display" grep -q 'DISPLAY' "$err"
no_display "$MARLUME" --quit
check "--quit with nothing running exits 1" [ $? -eq 1 ]
check "--quit with nothing running says so" grep -q 'not running' "$err"
no_display "$MARLUME" --frobnicate
check "an unknown option exits 2" [ $? -eq 2 ]
check "an unknown option is named" grep -q 'frobnicate' "$err"
no_display "$MARLUME" --toggle --quit
check "two commands at once exit 2" [ $? -eq 2 ]

app_display
LANG="$APP_LANG" "$MARLUME" --toggle >>"$APP_LOG" 2>&1 &
APP_PID=$!
check "--toggle with nothing running starts Marlume with its panel shown" wait_until 10 panel_shown
app_stop
wait_until 3 panel_hidden

check "launch shows the panel" app_launch
"$MARLUME" --toggle
check "--toggle exits 0" [ $? -eq 0 ]
check "--toggle hides a shown panel" wait_until 3 panel_hidden
"$MARLUME" --toggle
check "--toggle shows a hidden panel" wait_until 3 panel_shown
"$MARLUME" --show
sleep 0.5
check "--show keeps a shown panel shown" panel_shown
"$MARLUME" --toggle
wait_until 3 panel_hidden
"$MARLUME" --show
check "--show shows a hidden panel" wait_until 3 panel_shown
"$MARLUME" --frobnicate 2>/dev/null
sleep 0.5
check "a bad command line leaves the panel alone" panel_shown
check "a bad command line leaves Marlume running" kill -0 "$APP_PID"
"$MARLUME" --quit
check "--quit exits 0" [ $? -eq 0 ]
check "--quit with nothing staged quits the running Marlume" wait_until 5 app_exited
wait "$APP_PID"
check "it exits 0" [ $? -eq 0 ]
APP_PID=""

# Korean preferred, but only fonts without Hangul installed.
fonts="$APP_HOME/fonts.conf"
cat >"$fonts" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$APP_HOME/fontcache</cachedir></fontconfig>
CONF
: >"$APP_LOG"
export FONTCONFIG_FILE="$fonts"
APP_LANG=ko_KR.UTF-8
check "Korean without a Hangul font starts" app_launch
check "its panel falls back to the English title" [ "$(xdotool getwindowname "$(panel_window)")" = Marlume ]
check "the fallback is said once on stderr" [ "$(grep -c 'Hangul' "$APP_LOG")" -eq 1 ]
app_stop
unset FONTCONFIG_FILE

[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
