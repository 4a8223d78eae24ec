#!/usr/bin/env bash
# Plays the benchmark's route on its fixed clock (--shots) with two builds
# and compares their pictures byte for byte: prints each that differs and
# exits 1 when any does or one build took pictures the other did not. With
# KEEP_SHOTS=DIR the pictures stay in DIR/before and DIR/after, and for each
# that differs DIR/diff holds a picture of where (ImageMagick's compare) and
# the line says how many pixels differ.
#   compare-shots.sh BUILD_BEFORE BUILD_AFTER [benchmark options ...]
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 BUILD_BEFORE BUILD_AFTER [benchmark options ...]" >&2; exit 2; }
before=$1 after=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
if [[ -n ${KEEP_SHOTS:-} ]]; then
  shots=$KEEP_SHOTS
  rm -rf "$shots/before" "$shots/after" "$shots/diff"
else
  shots=$(mktemp -d)
  trap 'rm -rf "$shots"' EXIT
fi
mkdir -p "$shots/before" "$shots/after" "$shots/diff"
"$here/bench.sh" "$before" "$@" --shots "$shots/before" >/dev/null
"$here/bench.sh" "$after" "$@" --shots "$shots/after" >/dev/null
status=0
names=$( (cd "$shots/before" && ls; cd "$shots/after" && ls) | sort -u)
for name in $names; do
  if ! cmp -s "$shots/before/$name" "$shots/after/$name"; then
    status=1
    if [[ -n ${KEEP_SHOTS:-} && -f $shots/before/$name && -f $shots/after/$name ]]; then
      pixels=$(compare -metric AE "$shots/before/$name" "$shots/after/$name" "$shots/diff/$name" 2>&1 || true)
      echo "differs: $name ($pixels pixels)"
    else
      echo "differs: $name"
    fi
  fi
done
count=$(echo "$names" | grep -c . || true)
[[ $count -gt 0 ]] || { echo "no pictures taken"; exit 1; }
[[ $status -eq 0 ]] && echo "all $count pictures identical"
exit $status
