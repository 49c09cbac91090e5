#!/usr/bin/env bash
# Plays the demo ranch from a build tree: the local game server on a free
# loopback port, the settings both read, then the client, which copies the
# build's bundle into the save folder at its first login (and again when a
# rebuild changed it). Ctrl-C or closing the window stops both.
#
#   tools/run/play.sh --build DIR --save DIR [--headless] [--frames N] [--shot DIR]
#                     [--scenario FILE] [--guide | --guest] [--shell-script FILE] [--appstore-tiers]
#
# --appstore-tiers: code 8 on the App Store build opens the tier list (appstore_tiers = 1).
# --shell-script plays FILE's driver commands against the shell and the game
# (headless; files it writes go to the --shot folder).
# --scenario plays another scenario than the demo ranch (tests time their polls).
# --guide logs in the player "newbie", whose newcomer guide is not done; --guest
# logs in as a new guest (the trial play). Both play the scenario as shipped, not
# the saved ranch (in which the guide is done), and save nothing.
#
# Without a display the client runs headless and writes screenshots (into
# SAVE/shots unless --shot names a folder), 600 frames unless --frames says.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

tiers=0 build="" save="" headless=0 frames="" shots="" script="" scenario="$here/tools/devserver/scenarios/ranch.xml" who=""
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --save) save="$2"; shift 2 ;;
    --headless) headless=1; shift ;;
    --frames) frames="$2"; shift 2 ;;
    --shot) shots="$2"; shift 2 ;;
    --scenario) scenario="$2"; shift 2 ;;
    --guide) who=guide; shift ;;
    --guest) who=guest; shift ;;
    --shell-script) script="$2"; headless=1; shift 2 ;;
    --appstore-tiers) tiers=1; shift ;;
    *) echo "usage: $0 --build DIR --save DIR [--headless] [--frames N] [--shot DIR] [--scenario FILE] [--guide | --guest] [--shell-script FILE] [--appstore-tiers]" >&2
       exit 2 ;;
  esac
done
[ -n "$build" ] && [ -n "$save" ] || { echo "play: --build and --save are needed" >&2; exit 2; }
for f in "$build/tillora" "$build/devserver" "$build/bundle/res/cfg.dat" "$build/bundle/res/font.dat"; do
  [ -e "$f" ] || { echo "play: $f is missing; build the targets shell, devserver and demo_bundle" >&2; exit 1; }
done

if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display; running headless and writing screenshots" >&2
  headless=1
fi
if [ "$headless" -eq 1 ]; then
  [ -n "$frames" ] || frames=600
  [ -n "$shots" ] || shots="$save/shots"
fi

mkdir -p "$save"
# The invitation list's demo contacts: the player's own address book lives in
# the save folder, so a new one starts with the bundle's few.
[ -e "$save/contacts" ] || [ ! -d "$build/bundle/contacts" ] || cp -r "$build/bundle/contacts" "$save/contacts"
settings="$save/settings.ini"
salt() { od -An -N8 -tx1 /dev/urandom | tr -d ' \n'; }
prefix="" suffix=""
if [ -f "$settings" ]; then
  prefix="$(sed -n 's/^signature_salt_prefix *= *//p' "$settings" | head -n1)"
  suffix="$(sed -n 's/^signature_salt_suffix *= *//p' "$settings" | head -n1)"
fi
ndkey="" shell_lines=""
[ ! -f "$settings" ] || ndkey="$(sed -n 's/^nd_app_key *= *//p' "$settings" | head -n1)"
# The player's own shell settings stay from run to run.
[ ! -f "$settings" ] || shell_lines="$(grep -E '^(window_scale|screen_keyboard) *=' "$settings" || true)"
[ -n "$ndkey" ] || ndkey="$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')"
# The in-app purchase's keys, shared with the local server: a one-character pay key, a 16-character receipt key.
paykey="" receiptkey=""
[ ! -f "$settings" ] || { paykey="$(sed -n 's/^app_pay_key *= *//p' "$settings" | head -n1)"; receiptkey="$(sed -n 's/^receipt_key *= *//p' "$settings" | head -n1)"; }
[ -n "$paykey" ] || paykey="$(printf '%X' $(( $(od -An -N1 -tu1 /dev/urandom) % 16 )))"
[ -n "$receiptkey" ] || receiptkey="$(salt)"
[ -n "$prefix" ] || prefix="$(salt)"
[ -n "$suffix" ] || suffix="$(salt)"
write_settings() {  # $1: the server's base URL, or empty before it listens
  local tmp="$settings.tmp"
  (
    umask 077
    {
      echo "# Written by the run command for the local game server."
      echo "signature_salt_prefix = $prefix"
      echo "signature_salt_suffix = $suffix"
      echo "nd_app_id = 100200"
      echo "nd_app_key = $ndkey"
      echo "app_pay_key = $paykey"
      echo "receipt_key = $receiptkey"
      [ "$tiers" -eq 0 ] || echo "appstore_tiers = 1"
      [ -z "$shell_lines" ] || echo "$shell_lines"
      if [ -n "$1" ]; then
        for i in 0 1 2 3 4 5; do echo "server_url_$i = $1/index.php"; done
        echo "microblog_base_url = $1/microblog/"
        echo "platform_base_url = $1/platform/"
        echo "service_page_url = $1/wap/index.php?N="
      fi
      case "$who" in
        guide) echo "demo_account = newbie"; echo "demo_password = newbie1234" ;;
        guest) echo "demo_guest = 1" ;;
        *) echo "demo_account = demo"; echo "demo_password = demo1234" ;;
      esac
    } > "$tmp"
  )
  mv "$tmp" "$settings"
}
write_settings ""

server_pid="" client_pid=""
stop() {
  [ -z "$client_pid" ] || kill "$client_pid" 2>/dev/null || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  [ -z "$server_pid" ] || wait "$server_pid" 2>/dev/null || true
}
trap stop EXIT
trap 'stop; exit 130' INT TERM

port_file="$save/devserver.port"
rm -f "$port_file"
# The log of every run stays: each start appends to it.
server_log="$save/devserver.log"
log_from=$(( $( (stat -c %s "$server_log" 2>/dev/null) || echo 0) + 1 ))
save_args=(--save "$save/ranch-scenario.xml")
[ -z "$who" ] || save_args=()
"$build/devserver" --scenario "$scenario" "${save_args[@]+"${save_args[@]}"}" \
  --settings "$settings" --port 0 --port-file "$port_file" 2>>"$server_log" >/dev/null &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$port_file" ] && break
  kill -0 "$server_pid" 2>/dev/null || { tail -c +"$log_from" "$server_log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$port_file" ] || { echo "play: the local game server did not start" >&2; exit 1; }
port="$(cat "$port_file")"
write_settings "http://127.0.0.1:$port"
echo "play: local game server on 127.0.0.1:$port (log: $server_log)" >&2

args=()
[ "$headless" -eq 0 ] || args+=(--headless)
[ -z "$frames" ] || args+=(--frames "$frames")
[ -z "$shots" ] || args+=(--shot "$shots")
[ -z "$script" ] || args+=(--shell-script "$script")
set +e
TILLORA_BUNDLE="$build/bundle" TILLORA_SAVE="$save" TILLORA_SETTINGS="$settings" "$build/tillora" "${args[@]+"${args[@]}"}" &
client_pid=$!
wait "$client_pid"
code=$?
set -e
client_pid=""
exit "$code"
