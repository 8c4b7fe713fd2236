#!/usr/bin/env bash
# Quitting with a staged change: naming the profile in edit mode and pressing Ctrl+Q brings up the
# save prompt. Cancel keeps the application and the panel (and a click outside hides it again);
# a termination signal asks again and Quit Without Saving leaves the settings file alone; Save
# and Quit writes it and exits.
# Cancel gives the keyboard back to the panel, also under a window manager.
# Usage: app_quit_prompt.sh PATH-TO-marlume [wm|plain] [SCREENSHOT-DIRECTORY]
set -uo pipefail
MARLUME=${1:?usage: app_quit_prompt.sh PATH-TO-marlume [wm|plain] [SCREENSHOT-DIRECTORY]}
mode=${2:-plain}
shots=${3:-}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT

app_environment en_US.UTF-8
app_display "$mode"
echo "mode: $mode"

prompt_title='^Save changes before quitting\?$'
prompt_shown() { [ -n "$(xdotool search --onlyvisible --name "$prompt_title" 2>/dev/null)" ]; }
prompt_hidden() { ! prompt_shown; }
settings_digest() { md5sum "$SETTINGS_FILE" 2>/dev/null | cut -d' ' -f1; }

# Enters edit mode and types a profile name, which stages a change.
stage_profile_name() {
  enter_edit_mode
  focus_profile_name
  xdotool type --delay 50 "Staged"
  sleep 0.3
}

check "launch shows the panel" app_launch
before=$(settings_digest)
stage_profile_name
wait_until 3 focused_is_panel
xdotool key ctrl+q
check "Ctrl+Q with a staged change shows the save prompt" wait_until 5 prompt_shown
[ -n "$shots" ] && mkdir -p "$shots" && screenshot "$shots/quit-prompt-en-$mode.png"
xdotool key Escape
check "Cancel closes the prompt" wait_until 3 prompt_hidden
check "Cancel keeps the application" kill -0 "$APP_PID"
check "Cancel keeps the panel" panel_shown
check "the panel has the keyboard again after Cancel" wait_until 3 focused_is_panel
xdotool key Escape
check "Escape reaches the panel after Cancel" wait_until 3 panel_hidden
gesture
wait_until 3 panel_shown
xdotool mousemove 200 790 click 1
check "a click outside hides the panel after Cancel" wait_until 3 panel_hidden

kill -TERM "$APP_PID"
check "SIGTERM with a staged change shows the prompt" wait_until 5 prompt_shown
check "the prompt brings the panel back" panel_shown
# The first button has the focus; two tabs reach the third, Quit Without Saving.
xdotool key Tab Tab space
check "Quit Without Saving quits" wait_until 5 app_exited
wait "$APP_PID"
check "Quit Without Saving exits 0" [ $? -eq 0 ]
check "Quit Without Saving leaves the settings file as it was" [ "$(settings_digest)" = "$before" ]
APP_PID=""

check "relaunch shows the panel" app_launch
stage_profile_name
wait_until 3 focused_is_panel
xdotool key ctrl+q
check "Ctrl+Q shows the prompt again" wait_until 5 prompt_shown
# Return answers with the default button, Save and Quit.
xdotool key Return
check "Save and Quit quits" wait_until 5 app_exited
wait "$APP_PID"
check "Save and Quit exits 0" [ $? -eq 0 ]
check "Save and Quit writes the configuration" [ "$(settings_digest)" != "$before" ]
check "the saved configuration is a JSON document" grep -q '^{.*"profiles":\[' "$SETTINGS_FILE"
APP_PID=""

[ "$failed" -eq 0 ] || { echo "application log:"; cat "$APP_LOG"; }
finish
