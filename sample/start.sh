#!/usr/bin/env bash
# Starts the work-force scheduler on the sample workplace, from a fresh clone
# or from any later state:
#   1. builds the programs (CREWSET, CREWLIST, SCHEDULE) and the tools, if
#      needed, in the build folder;
#   2. writes the sample workplace into the workplace folder when there is
#      none; a workplace folder that is already there is kept as it is, with
#      whatever the user changed in it;
#   3. starts SCHEDULE, the family's main menu and the home where the
#      workplace is kept, inside the workplace folder, where the programs find
#      their data files.
#
# Usage: sample/start.sh [WORKPLACE]      (default: ./workplace)
# The build folder is $CREW_BUILD_DIR, or build/ at the top of the repository.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CREW_BUILD_DIR:-$repo/build}"
workplace="${1:-$PWD/workplace}"
say() { printf 'start.sh: %s\n' "$*" >&2; }

# 1. The programs.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  say "configuring the build in $build"
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCREW_BENCHMARKS=OFF >/dev/null
fi
# The build's own lines go to a log; what is said is "building" (once, and
# only when something is compiled or linked) and how far the build has come.
log="$(mktemp)"
announced=no
shown=-1
progress() {
  local line pct
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ "$line" =~ (Building|Linking) && $announced == no ]]; then
      say "building the programs in $build (the first time takes a minute or two)"
      announced=yes
    fi
    [[ $announced == yes ]] || continue
    if [[ "$line" =~ ^\[\ *([0-9]+)%\] ]]; then
      pct=${BASH_REMATCH[1]}
    elif [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      pct=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    if [[ -t 2 ]]; then
      ((pct == shown)) || printf '\rstart.sh: built %3d%%' "$pct" >&2
      shown=$pct
    elif ((pct / 10 > shown / 10 || shown < 0)); then
      say "built $pct%"
      shown=$pct
    fi
  done
  if [[ $announced == yes && -t 2 ]]; then printf '\n' >&2; fi
}
set +e
cmake --build "$build" --target crewset crewlist schedule crewdata crewrun crewprint \
  -j "$(nproc 2>/dev/null || echo 2)" 2>&1 | progress
built=${PIPESTATUS[0]}
set -e
if [[ $built -ne 0 ]]; then
  cat "$log" >&2
  rm -f "$log"
  say "the build failed; see the messages above"
  exit 1
fi
rm -f "$log"
crewdata="$build/bin/crewdata"

# 2. The workplace.
data_files=(DEFAULT.INF JOBLIST.INF TASK.INF EMPLOYEE.INF EMPLFILE.INF FORCE.INF)
has_data_files() {
  local f
  for f in "${data_files[@]}"; do
    # The programs match names regardless of case.
    if [[ -n "$(find "$1" -maxdepth 1 -iname "$f" -print -quit 2>/dev/null)" ]]; then return 0; fi
  done
  return 1
}
if [[ ! -d "$workplace" ]] || ! has_data_files "$workplace"; then
  "$crewdata" init "$workplace" >&2
else
  fresh="$(mktemp -d)"
  "$crewdata" init "$fresh/sample" >/dev/null
  same=yes
  for f in "${data_files[@]}"; do
    cmp -s "$fresh/sample/$f" "$workplace/$f" || same=no
  done
  rm -rf "$fresh"
  if [[ "$same" == yes ]]; then
    say "using the sample workplace in $workplace"
  else
    say "$workplace differs from the sample and is kept as it is"
    say "(to start again from the sample, move it away and run this again)"
  fi
fi

set +e
"$crewdata" check "$workplace" >&2
status=$?
set -e
if [[ $status -eq 2 ]]; then
  say "the workplace cannot be read; SCHEDULE is not started"
  exit 1
elif [[ $status -eq 1 ]]; then
  say "the problems above may stop CREWSET and CREWLIST; SCHEDULE shows them under c"
  sleep 2
fi

# 3. SCHEDULE, in the workplace folder. Its hand-offs find CREWSET and
# CREWLIST beside it in $build/bin.
cd "$workplace"
exec "$build/bin/schedule"
