#!/usr/bin/env bash
# The CI's work in a clean clone: install, build and run every test, then the
# same with the sanitizers, then the Debian package built, installed with
# apt, played and removed, printing how long each phase took.
set -euo pipefail
cd "$(dirname "$0")/.."

phase() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  printf 'CI phase %-16s %4d s  %s\n' "$name" $((SECONDS - start)) "$([[ $status == 0 ]] && echo ok || echo "FAILED ($status)")"
  return $status
}

phase install make deps
phase build make build
phase test make test
phase sanitizer-build make build-sanitize
phase sanitizer-test make test-sanitize
phase package make package-check
