#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file a desktop needs in its place: the
# program, the desktop entry, the icons, the AppStream metadata, the manual page and the licence.
# The entries validate where the validators are installed, and the installed program starts: it
# answers --help and --version, and on a display the desktop entry's command shows the panel,
# whose window class is the one the entry names.
# Usage: app_install.sh BUILD-DIR APP-ID VERSION
set -uo pipefail
BUILD=${1:?usage: app_install.sh BUILD-DIR APP-ID VERSION}
ID=${2:?app id}
VERSION=${3:?version}
# shellcheck source=app_common.sh
source "$(dirname "$0")/app_common.sh"
prefix=$(mktemp -d)
trap 'app_cleanup; rm -rf "$prefix"' EXIT
app_environment en_US.UTF-8

cmake --install "$BUILD" --prefix "$prefix" >"$prefix.log" 2>&1
check "cmake --install succeeds" [ $? -eq 0 ]
entry="$prefix/share/applications/$ID.desktop"
metainfo="$prefix/share/metainfo/$ID.metainfo.xml"
manual="$prefix/share/man/man1/marlume.1"
for file in "bin/marlume" "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$ID.svg" "share/icons/hicolor/symbolic/apps/$ID-symbolic.svg" \
  "share/man/man1/marlume.1" "share/licenses/marlume/LICENSE"; do
  check "installs $file" [ -s "$prefix/$file" ]
done
check "the program is executable" [ -x "$prefix/bin/marlume" ]
for file in "$entry" "$metainfo" "$manual"; do
  check "$(basename "$file") has every placeholder filled" bash -c "! grep -q '@[A-Z_]*@' '$file'"
done
for key in 'Name=Marlume' 'Name\[ko\]=' 'Comment=' 'Comment\[ko\]=' 'TryExec=marlume' 'Exec=marlume' \
  "Icon=$ID" 'Categories=.*Utility' 'StartupWMClass=Marlume'; do
  check "the desktop entry has $key" grep -q "^$key" "$entry"
done
check "the metainfo names the desktop entry" grep -q "<launchable type=\"desktop-id\">$ID.desktop<" "$metainfo"
check "the metainfo has the version" grep -q "<release version=\"$VERSION\"" "$metainfo"
check "the manual page is a section 1 page" grep -q '^\.TH MARLUME 1' "$manual"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate accepts the entry" desktop-file-validate "$entry"
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli accepts the metainfo" appstreamcli validate --no-net --explain "$metainfo"
fi

# The installed program, found the way the desktop finds it.
export PATH="$prefix/bin:$PATH"
MARLUME=$(command -v marlume)
check "the installed program is the one on PATH" [ "$MARLUME" = "$prefix/bin/marlume" ]
env -u DISPLAY marlume --version >"$prefix.out" 2>&1
check "the installed program prints its version" grep -qx "Marlume $VERSION" "$prefix.out"
env -u DISPLAY marlume --help >"$prefix.out" 2>&1
check "the installed program prints its help" grep -q -- '--toggle' "$prefix.out"

app_display
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -1)
LANG="$APP_LANG" $exec_line >>"$APP_LOG" 2>&1 &
APP_PID=$!
check "the desktop entry's command shows the panel" wait_until 10 panel_shown
check "the panel's window class is the entry's StartupWMClass" \
  bash -c "xprop -id '$(panel_window)' WM_CLASS | grep -q '\"Marlume\"'"
app_stop

[ "$failed" -eq 0 ] || { echo "install log:"; cat "$prefix.log"; echo "application log:"; cat "$APP_LOG"; }
rm -f "$prefix.log" "$prefix.out"
finish
