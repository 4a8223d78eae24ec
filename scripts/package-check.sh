#!/usr/bin/env bash
# Checks the built Debian package as a player meets it: lintian, the
# metainfo and the manual page it ships, then installed with apt and its
# dependencies, the version, the game started from the installed launcher
# under a virtual display and ended with Escape, and removed again without
# a file of it left. Needs root, or sudo, for apt.
#   package-check.sh BUILD_DIR     the folder that holds zenthra_*_amd64.deb
set -euo pipefail

launcher=/usr/games/zenthra

# Run under the virtual display: starts the installed game from another
# folder, holds Escape until it has ended, and returns its status.
if [[ ${1:-} == --play ]]; then
  cd "$(mktemp -d)"
  ALSOFT_DRIVERS=null "$launcher" >console.txt 2>&1 &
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
echo "== the metainfo and the manual page it ships"
contents=$(mktemp -d)
trap 'rm -rf -- "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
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

echo "== apt-get remove"
"${sudo[@]}" apt-get remove -y -qq zenthra </dev/null
state=$(dpkg-query -W -f='${db:Status-Status}' zenthra 2>/dev/null || true)
[[ -z $state || $state == not-installed ]] || fail "dpkg holds the package as $state after apt-get remove"
left=()
while read -r path; do
  path=${path#.}
  [[ -z $path || $path == / ]] && continue
  # Folders that are not the game's own stay, as other packages share them.
  if [[ -d $path && ! -L $path ]]; then
    [[ $path == *zenthra* ]] && left+=("$path")
  elif [[ -e $path || -L $path ]]; then
    left+=("$path")
  fi
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
[[ ${#left[@]} == 0 ]] || fail "left after apt-get remove: ${left[*]}"
echo "package-check: zenthra $version installed, played, ended with status 0 and removed without a file left"
