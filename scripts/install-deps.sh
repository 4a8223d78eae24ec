#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing for one use of the project:
#   install-deps.sh play   building and playing the game (make play, make install)
#   install-deps.sh all    that, plus the tests, the benchmark and the developer tools
#   install-deps.sh package          playing's, plus what builds the Debian package (make package)
#   install-deps.sh package-check    that, plus what checks the package and plays it (make package-check)
# Packages are installed without their recommendations, so every package the
# build includes from must be named here, not only the one that recommends it.
set -euo pipefail

play_packages=(
  cmake g++ make pkg-config
  libglfw3-dev libxrandr-dev libglew-dev libgl-dev libgl1-mesa-dri libx11-dev
  libbullet-dev libassimp-dev libfreeimage-dev libglm-dev
  libfreetype-dev fonts-dejavu-core libopenal-dev
)
# The tests run the game under a private X server and drive it with xdotool;
# openbox is the window manager some of them play under, one that resizes the
# game's window and makes it full screen as a desktop does; x11-utils and
# imagemagick serve the screenshot aids for looking at a build; clang-format
# checks the code's style; desktop-file-utils, appstream and man-db check the
# installed desktop entry, metainfo and manual page.
test_packages=(
  libgtest-dev libgmock-dev clang-format
  xvfb xauth xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream man-db
)
# CPack's DEB generator finds the libraries the game needs with dpkg-shlibdeps
# (dpkg-dev), which reads the binary with objdump (binutils) once file has
# told it is one; dpkg-buildflags gives Debian's compiler flags.
package_packages=(dpkg-dev binutils file)
# The package's check: lintian, the validators of AppStream and of desktop
# entries, man for the manual page, and the installed game started under a
# virtual display and ended with a key.
package_check_packages=(lintian appstream desktop-file-utils man-db xvfb xauth xdotool)

case ${1:-all} in
  play) packages=("${play_packages[@]}") ;;
  all) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  package) packages=("${play_packages[@]}" "${package_packages[@]}") ;;
  package-check) packages=("${play_packages[@]}" "${package_packages[@]}" "${package_check_packages[@]}") ;;
  *) echo "usage: $0 [play|all|package|package-check]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
