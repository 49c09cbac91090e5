#!/usr/bin/env bash
# Tillora build helper.
#   ./tillora.sh test   install missing packages, build (ASan+UBSan), run every test,
#                       rebuild the threaded suites under ThreadSanitizer and run them,
#                       then build the benchmarks (release) and run each case briefly
#   ./tillora.sh run [--headless] [--frames N] [--shot DIR] [--guide | --guest]
#                       install missing packages, build the release preset and the
#                       demo bundle, start the local game server with the demo ranch
#                       and the client: in a window when a display is available,
#                       else headless writing screenshots; --guide plays the newcomer
#                       guide as the player "newbie", --guest as a new guest
#   ./tillora.sh fuzz [seconds]
#                       build the fuzz targets (clang, libFuzzer) and run each from
#                       its seeds for that long (default 120), six at a time
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

jobs() { nproc 2>/dev/null || echo 4; }

missing_packages() {
  local pkg missing=()
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
    [ -n "$pkg" ] || continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done < deps/debian-packages.txt
  printf '%s\n' "${missing[@]+"${missing[@]}"}"
}

install_packages() {
  local missing
  missing="$(missing_packages)"
  [ -n "$missing" ] || return 0
  echo "tillora: installing missing packages:" $missing
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Installing nginx would start a system server on port 80; tests run their own.
  local policy=/usr/sbin/policy-rc.d created=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null && $sudo chmod +x "$policy" && created=1
  fi
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
  [ "$created" -eq 0 ] || $sudo rm -f "$policy"
  if command -v systemctl >/dev/null 2>&1; then $sudo systemctl stop nginx >/dev/null 2>&1 || true; fi
  $sudo service nginx stop >/dev/null 2>&1 || true
}

build_preset() {
  local preset="$1"; shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(jobs)" "$@"
}

case "${1:-}" in
  test)
    install_packages
    build_preset dev
    ctest --preset dev -j "$(jobs)"
    build_preset tsan
    ctest --preset tsan -j "$(jobs)"
    build_preset release --target benchmarks
    ctest --preset release
    ;;
  fuzz)
    build_preset fuzz
    fuzz/run-fuzz.sh -t "${2:-120}" -j 6
    ;;
  run)
    shift
    install_packages
    build_preset release --target shell devserver demo_bundle
    save="${TILLORA_SAVE:-${XDG_DATA_HOME:-$HOME/.local/share}/tillora}"
    exec "$here/tools/run/play.sh" --build "$here/build/release" --save "$save" "$@"
    ;;
  *)
    echo "usage: $0 test | fuzz [seconds] | run [--headless] [--frames N] [--shot DIR] [--guide | --guest]" >&2
    exit 2
    ;;
esac
