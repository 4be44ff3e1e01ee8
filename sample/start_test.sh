#!/usr/bin/env bash
# End-to-end test of sample/start.sh in a terminal (tmux, 80x25): from an empty
# folder it writes the sample workplace and reaches SCHEDULE's menu with
# SCHEDULE running inside the workplace folder; a second start keeps a
# workplace that the user has changed.
#
# Usage: sample/start_test.sh BUILD_DIR
# Exit status 77 (skipped) when tmux is not installed, except under CI=true,
# where that is a failure.
set -euo pipefail

build="$(cd "$1" && pwd)"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/tests/support/cannot_run.sh"
command -v tmux >/dev/null || cannot_run start_script "tmux is not installed (Debian package tmux)"

tmp="$(mktemp -d)"
socket="crew-start-test-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- screen:"
  tmux -L "$socket" capture-pane -p -t start 2>/dev/null || true
  echo "--- start.sh said:"
  cat "$tmp/start.log" 2>/dev/null || true
  exit 1
}

# Starts start.sh in a new terminal from $tmp and waits until the screen shows
# `title`, at most `seconds`.
start_and_wait() {
  local title="$1" seconds="$2"
  : >"$tmp/start.log"
  tmux -L "$socket" new-session -d -s start -x 80 -y 25 \
    "cd '$tmp' && TERM=xterm-256color CREW_BUILD_DIR='$build' exec '$repo/sample/start.sh' 2>>'$tmp/start.log'"
  local waited=0
  until tmux -L "$socket" capture-pane -p -t start 2>/dev/null | grep -q "$title"; do
    sleep 0.5
    waited=$((waited + 1))
    [[ $waited -lt $((seconds * 2)) ]] || fail "no \"$title\" on the screen after $seconds seconds"
  done
}

quit() {
  tmux -L "$socket" send-keys -t start q
  local waited=0
  while tmux -L "$socket" has-session -t start 2>/dev/null; do
    sleep 0.2
    waited=$((waited + 1))
    [[ $waited -lt 50 ]] || fail "SCHEDULE did not end on \"q\""
  done
}

# 1. From nothing to SCHEDULE's menu, on the sample.
start_and_wait "Workplace: 80 employees, 20 jobs, 15 tasks" 240
[[ "$(tmux -L "$socket" display -p -t start '#{pane_current_path}')" == "$tmp/workplace" ]] ||
  fail "SCHEDULE does not run in $tmp/workplace but in $(tmux -L "$socket" display -p -t start "#{pane_current_path}")"
"$build/bin/crewdata" init "$tmp/fresh" >/dev/null
for f in DEFAULT.INF JOBLIST.INF TASK.INF EMPLOYEE.INF EMPLFILE.INF FORCE.INF; do
  cmp -s "$tmp/fresh/$f" "$tmp/workplace/$f" || fail "$f of the workplace is not the sample's"
done
quit

# 2. A workplace the user has changed is kept.
printf '"task"\r\n"1"\r\n"13"\r\n' | "$build/bin/crewdata" import "$tmp/workplace/FORCE.INF" >/dev/null
changed="$(cat "$tmp/workplace/FORCE.INF")"
start_and_wait "WORK FORCE SCHEDULER" 120
grep -q "differs from the sample and is kept" "$tmp/start.log" || fail "no word of the kept workplace"
[[ "$(cat "$tmp/workplace/FORCE.INF")" == "$changed" ]] || fail "the changed FORCE.INF was replaced"
quit

echo "start.sh reached SCHEDULE's menu twice; the changed workplace was kept"
