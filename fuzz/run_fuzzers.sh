#!/bin/sh
# Builds the fuzz targets (the data files' readers and the page layout of the
# printer's byte stream) with clang into their own build
# directory and runs each for a bounded time. Exits non-zero when a target
# finds a fault; its input is kept under the build directory's artifacts/.
#
#   fuzz/run_fuzzers.sh [seconds per target]     (default 45, all eight ~6 min)
#
# CREW_FUZZ_BUILD overrides the build directory (default build-fuzz in the
# repository, ignored by git).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${CREW_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-45}
targets="items default joblist tasks emplparam force records"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCREW_FUZZERS=ON -DCREW_SANITIZE=ON \
  -DCREW_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target pages_fuzz \
  $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

mkdir -p "$build/artifacts"
failed=""
for t in $targets; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "== fuzz_$t for ${seconds}s"
  # New inputs go to the build's own corpus; the seeds in the repository stay as they are.
  if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/fuzz_$t-" \
      "$corpus" "$here/corpus/$t" 2>"$build/fuzz_$t.log"; then
    failed="$failed fuzz_$t"
    tail -n 40 "$build/fuzz_$t.log"
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz_$t.log" || true
  fi
done

corpus="$build/corpus/pages"
mkdir -p "$corpus"
cp "$root"/pages/fuzz/corpus/* "$corpus"/  # the seeds are single files
echo "== pages_fuzz for ${seconds}s"
if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/pages/fuzz/pages_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/pages_fuzz-" \
    "$corpus" 2>"$build/pages_fuzz.log"; then
  failed="$failed pages_fuzz"
  tail -n 40 "$build/pages_fuzz.log"
else
  grep -E '^stat::number_of_executed_units|^Done' "$build/pages_fuzz.log" || true
fi

if [ -n "$failed" ]; then
  echo "fuzzing found faults in:$failed (inputs in $build/artifacts)" >&2
  exit 1
fi
echo "fuzzing: no faults"
