#!/usr/bin/env bash
# What a huge EMPLFILE.INF (16 MiB of noise, 131,072 records) costs the tools
# and SCHEDULE, for each build given, side by side: `crewdata check` (its
# peak memory, time and the size of what it prints) and SCHEDULE on an 80x25
# tmux pane (its peak memory at its menu and on its check screen, read from
# /proc as it waits).
#
#   bench/huge_file_memory.sh BUILD_DIR [BUILD_DIR ...]
set -euo pipefail

command -v tmux > /dev/null || { echo "tmux is not installed" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'tmux -S "$work/tmux" kill-server 2> /dev/null || true; rm -rf "$work"' EXIT

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Waits until the pane shows the text; false after 30 seconds.
shows() {
  for _ in $(seq 300); do
    tmux -S "$work/tmux" capture-pane -p -t crew | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}

printf '%-40s %14s %10s %14s %16s %16s\n' build "check peak KB" "check s" "check output" \
  "SCHEDULE menu KB" "its check KB"
for build in "$@"; do
  bin=$(cd "$build/bin" && pwd)
  w=$work/w
  rm -rf "$w"
  "$bin/crewdata" init "$w" > /dev/null
  head -c $((16 * 1024 * 1024)) /dev/urandom > "$w/EMPLFILE.INF"

  /usr/bin/time -f '%M %e' -o "$work/time" "$bin/crewdata" check "$w" > "$work/out" || true
  read -r check_kb check_s < <(tail -n 1 "$work/time")
  check_bytes=$(wc -c < "$work/out")

  tmux -S "$work/tmux" -f /dev/null new-session -d -s crew -x 80 -y 25 -c "$w" \
    -e TERM=xterm-256color -e CREW_SOUND=off "$bin/schedule"
  pid=$(tmux -S "$work/tmux" list-panes -t crew -F '#{pane_pid}')
  menu_kb=?
  check_screen_kb=?
  if shows "Workplace:"; then
    menu_kb=$(peak_kb "$pid")
    tmux -S "$work/tmux" send-keys -t crew c
    if shows "CHECK OF THE DATA FILES"; then check_screen_kb=$(peak_kb "$pid"); fi
  fi
  tmux -S "$work/tmux" kill-server
  printf '%-40s %14s %10s %14s %16s %16s\n' "$build" "$check_kb" "$check_s" "$check_bytes" \
    "$menu_kb" "$check_screen_kb"
done
