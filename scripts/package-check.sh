#!/usr/bin/env bash
# Checks the built Debian package as a player meets it: lintian, the
# desktop entry, the metainfo and the manual page it ships, then installed
# with apt and its dependencies, the version, the game started from the
# installed launcher under a virtual display and ended with Escape, an edited
# /etc/zenthra/ScreenRes.ini kept by two upgrades, and removed and purged
# again without a file of it left. Needs root, or sudo, for apt.
#   package-check.sh BUILD_DIR     the folder that holds zenthra_*_amd64.deb
set -euo pipefail

launcher=/usr/games/zenthra
settings=/etc/zenthra/ScreenRes.ini

# Run under the virtual display: starts the installed game from another
# folder, holds Escape until it has ended, and returns its status.
if [[ ${1:-} == --play ]]; then
  cd "$(mktemp -d)"
  # Started with no terminal, the launcher shows a failure in a dialog; these
  # stand-ins keep it for the check's own output instead of waiting for a click.
  mkdir dialogs
  for tool in zenity xmessage; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/dialog.txt"; cat >>"%s/dialog.txt"\n' "$PWD" "$PWD" >"dialogs/$tool"
    chmod +x "dialogs/$tool"
  done
  PATH=$PWD/dialogs:$PATH ALSOFT_DRIVERS=null "$launcher" >console.txt 2>&1 </dev/null &
  game=$!
  timeout 60 xdotool search --sync --onlyvisible --class zenthra >/dev/null ||
    { cat console.txt; echo "package-check: no window of the game within 60 s"; kill "$game"; exit 1; }
  xdotool keydown Escape
  for ((tenths = 0; tenths < 600; ++tenths)); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  xdotool keyup Escape
  kill "$game" 2>/dev/null && { echo "package-check: the game did not end on Escape within 60 s"; exit 1; }
  status=0
  wait "$game" || status=$?
  cat console.txt
  ! grep -E "Unable to open file|Import Failed|Failed to|GL ERROR|cannot open" console.txt ||
    { echo "package-check: the installed game missed a file or failed"; exit 1; }
  [[ ! -e dialog.txt ]] || { cat dialog.txt; echo "package-check: the launcher showed a failure"; exit 1; }
  exit "$status"
fi

build=${1:-build}
fail() { echo "package-check: $*" >&2; exit 1; }
debs=("$build"/zenthra_*_amd64.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "want one package in $build, found: ${debs[*]}"
deb=$(realpath "${debs[0]}")
version=$(dpkg-deb -f "$deb" Version)
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

echo "== $deb"
dpkg-deb -c "$deb"
echo "== lintian"
lintian --fail-on error "$deb"
echo "== the desktop entry, the metainfo and the manual page it ships"
contents=$(mktemp -d)
trap 'rm -rf -- "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
grep -qx 'Terminal=false' "$contents"/usr/share/applications/*.desktop || fail "the menu entry opens a terminal"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$contents/usr/share/man/man6/zenthra.6.gz" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "the manual page: $warnings"

echo "== apt-get install"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
# Here the build has installed every library the game needs; on a machine
# that has none of them, apt must find them all in Debian's archive.
simulated=$(apt-get -s -o Dir::State::status=/dev/null install "$deb" 2>&1) ||
  fail "the package's dependencies do not resolve on an empty machine: $simulated"
grep -q '^Inst libgl1-mesa-dri ' <<<"$simulated" || fail "an empty machine would get no Mesa drivers"
echo "on a machine without any of them, apt would install $(grep -c '^Inst ' <<<"$simulated") packages with it"
"${sudo[@]}" apt-get install -y -qq "$deb" </dev/null
[[ $("$launcher" --version) == "zenthra $version" ]] || fail "$launcher --version says \"$("$launcher" --version)\""
echo "$launcher --version: zenthra $version"

echo "== the installed game under a virtual display, ended with Escape"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --play || status=$?
[[ $status == 0 ]] || fail "the installed game ended with status $status"

echo "== an edited $settings through two upgrades"
[[ -f $settings ]] || fail "the package installed no $settings"
grep -q "^ $settings [0-9a-f]" <<<"$(dpkg-query -W -f='${Conffiles}\n' zenthra)" || fail "$settings is no conffile"
edit=$'1\n1024\n768'
printf '%s\n' "$edit" | "${sudo[@]}" tee "$settings" >/dev/null
# The next releases, as dpkg meets them: the built package with a higher
# version, the second also with another default in $settings.
upgrade=$(mktemp -d)
trap 'rm -rf -- "$contents" "$upgrade"' EXIT
next_release() {
  local root=$upgrade/$1
  dpkg-deb -R "$deb" "$root"
  sed -i "s/^Version: .*/Version: $1/" "$root/DEBIAN/control"
  [[ -z ${2:-} ]] || printf '%s\n' "$2" >"$root$settings"
  (cd "$root" && find . -type f ! -path './DEBIAN/*' -printf '%P\0' | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
  dpkg-deb --root-owner-group -b "$root" "$upgrade/zenthra_$1_amd64.deb" >/dev/null
}
# The same default: dpkg keeps the edit without asking.
next_release "$version+check1"
"${sudo[@]}" apt-get install -y -qq "$upgrade/zenthra_$version+check1_amd64.deb" </dev/null
[[ $(dpkg-query -W -f='${Version}' zenthra) == "$version+check1" ]] || fail "the first upgrade did not install"
[[ $(cat "$settings") == "$edit" ]] || fail "an upgrade replaced the edited $settings: $(cat "$settings")"
# Another default: dpkg would ask; answered as an unattended upgrade does,
# the edit stays and the new default lies beside it.
next_release "$version+check2" $'0\n1280\n720'
"${sudo[@]}" apt-get install -y -qq -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
  "$upgrade/zenthra_$version+check2_amd64.deb" </dev/null
[[ $(dpkg-query -W -f='${Version}' zenthra) == "$version+check2" ]] || fail "the second upgrade did not install"
[[ $(cat "$settings") == "$edit" ]] || fail "an upgrade with a new default replaced the edited $settings"
[[ $(cat "$settings.dpkg-dist") == $'0\n1280\n720' ]] || fail "dpkg kept no new default beside the edit"
echo "$settings kept as edited by an upgrade with the same default and by one with another"

# Every file of the package that is still on the machine, but its folders
# that other packages share.
files_left() {
  local path
  while read -r path; do
    path=${path#.}
    path=${path%/}
    [[ -z $path ]] && continue
    if [[ -d $path && ! -L $path ]]; then
      [[ $path == *zenthra* ]] && echo "$path"
    elif [[ -e $path || -L $path ]]; then
      echo "$path"
    fi
  done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
  [[ ! -e $settings.dpkg-dist ]] || echo "$settings.dpkg-dist"
}

echo "== apt-get remove, then purge"
"${sudo[@]}" apt-get remove -y -qq zenthra </dev/null
state=$(dpkg-query -W -f='${db:Status-Status}' zenthra 2>/dev/null || true)
[[ $state == config-files ]] || fail "dpkg holds the package as $state after apt-get remove, not its settings alone"
left=$(files_left | LC_ALL=C sort | tr '\n' ' ')
[[ $left == "/etc/zenthra $settings $settings.dpkg-dist " ]] || fail "left after apt-get remove: $left"
"${sudo[@]}" apt-get purge -y -qq zenthra </dev/null
state=$(dpkg-query -W -f='${db:Status-Status}' zenthra 2>/dev/null || true)
[[ -z $state || $state == not-installed ]] || fail "dpkg holds the package as $state after apt-get purge"
left=$(files_left | tr '\n' ' ')
[[ -z $left ]] || fail "left after apt-get purge: $left"
echo "package-check: zenthra $version installed, played, ended with status 0, upgraded twice keeping the edited" \
  "settings, removed with only them left and purged without a file left"
