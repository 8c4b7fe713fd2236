#!/usr/bin/env bash
# Screenshots of the panel in browse and edit mode (with some switches off and a focus ring), and
# of the quit prompt, in English and in Korean (chosen from LANG), on a plain display and over a
# desktop background with a window manager and compositor (translucent panel). Also checks the
# panel's window title in each language.
# Usage: app_screenshots.sh PATH-TO-marlume SCREENSHOT-DIRECTORY
set -uo pipefail
MARLUME=${1:?usage: app_screenshots.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
shots=${2:?usage: app_screenshots.sh PATH-TO-marlume SCREENSHOT-DIRECTORY}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
trap app_cleanup EXIT
mkdir -p "$shots"

# Compared by whole window name: a search pattern with Hangul does not match under every locale.
quit_prompt_shown() {
  local window
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    case "$(xdotool getwindowname "$window" 2>/dev/null)" in
      'Save changes before quitting?' | '변경 사항을 저장하고 종료할까요?') return 0 ;;
    esac
  done
  return 1
}
quit_prompt_hidden() { ! quit_prompt_shown; }

# shoot NAME LANG TITLE [wm]
shoot() {
  local name=$1 lang=$2 title=$3 mode=${4:-plain}
  app_environment "$lang"
  app_display "$mode"
  # A patterned desktop shows whether the panel lets it through.
  command -v xsetroot >/dev/null && xsetroot -mod 16 16 -fg '#3a6ea5' -bg '#d8d8d8'
  check "$name: launch shows the panel" app_launch
  sleep 0.5
  check "$name: window title" [ "$(xdotool getwindowname "$(panel_window)")" = "$title" ]
  screenshot "$shots/panel-$name-browse.png"
  check "$name: browse screenshot" [ -s "$shots/panel-$name-browse.png" ]
  # The edit button sits at a fixed distance from the panel's top-right corner.
  panel_geometry
  xdotool mousemove $((X + WIDTH - 110)) $((Y + 38)) click 1
  sleep 0.7
  screenshot "$shots/panel-$name-edit.png"
  check "$name: edit screenshot" [ -s "$shots/panel-$name-edit.png" ]
  # Switches off: the first group of the rightmost column (beside the edit-mode sidebar) hidden
  # with its heading's button (a point inside it in both languages' heading heights), and the
  # keyboard focus ring on its first row.
  panel_geometry
  xdotool mousemove $((X + WIDTH - 58)) $((Y + 110)) click 1
  sleep 0.3
  xdotool key Down
  sleep 0.3
  screenshot "$shots/panel-$name-switches-off.png"
  check "$name: switches screenshot" [ -s "$shots/panel-$name-switches-off.png" ]
  # The staged change makes quitting ask first.
  xdotool key ctrl+q
  check "$name: quit prompt" wait_until 5 quit_prompt_shown
  screenshot "$shots/quit-prompt-$name.png"
  xdotool key Escape
  wait_until 3 quit_prompt_hidden
  app_stop
  app_cleanup
  APP_HOME=""
  helper_pids=()
}

shoot en en_US.UTF-8 "Marlume"
shoot ko ko_KR.UTF-8 "마를룸 · Marlume"
shoot en-composited en_US.UTF-8 "Marlume" wm
echo "screenshots in $shots"
finish
