#!/usr/bin/env bash
# Runs every benchmark of a build and fails when one of them fails: a guard
# that finds the data not at their limits, a step that does not work.
#
#   bench/run_benchmarks.sh [--quick] [BUILD_DIR]     (default BUILD_DIR: build)
#
# --quick runs each benchmark as few times as it can (CI uses it to run the
# guards, not to measure); without it the figures are measured as usual.
set -uo pipefail

quick=()
if [[ "${1:-}" == --quick ]]; then
  quick=(--benchmark_min_time=0.001 --benchmark_color=false)
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
# Every benchmark that bench/CMakeLists.txt makes: one that was not built
# fails the run rather than being passed over.
mapfile -t names < <(sed -nE 's/^add_executable\(([a-z0-9_]+_bench)[ )].*/\1/p' "$here/CMakeLists.txt")
if [[ ${#names[@]} -eq 0 ]]; then
  echo "no benchmark named in $here/CMakeLists.txt" >&2
  exit 1
fi
failed=()
for name in "${names[@]}"; do
  bench=$build/bench/$name
  if [[ ! -x "$bench" ]]; then
    echo "$bench is not built (build with CREW_BENCHMARKS=ON)" >&2
    failed+=("$name (not built)")
    continue
  fi
  echo "== $name"
  if ! "$bench" "${quick[@]}"; then
    failed+=("$name")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
