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
failed=()
ran=0
for bench in "$build"/bench/*_bench; do
  [[ -x "$bench" ]] || continue
  ran=$((ran + 1))
  echo "== $(basename "$bench")"
  if ! "$bench" "${quick[@]}"; then
    failed+=("$(basename "$bench")")
  fi
done
if [[ $ran -eq 0 ]]; then
  echo "no benchmark in $build/bench: build them first (CREW_BENCHMARKS=ON)" >&2
  exit 1
fi
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
