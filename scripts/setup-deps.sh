#!/usr/bin/env bash
# Installs the Debian packages Marlume needs to build, run and test; only what is missing.
# With --bench also the programs bench/anchors.sh measures Marlume against.
set -euo pipefail

packages=(
  cmake ninja-build g++ lld pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6
  libicu-dev nlohmann-json3-dev uuid-dev
  libxcb1-dev libxcb-xinput-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev libfontconfig-dev
  libxcb-damage0-dev libxcb-xtest0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth trayer xdotool x11-utils x11-xserver-utils x11-xkb-utils imagemagick fonts-noto-cjk fonts-dejavu-core
  openbox xcompmgr
  dbus-daemon dbus-bin haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils weston xwayland
  desktop-file-utils appstream
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(rofi copyq)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
