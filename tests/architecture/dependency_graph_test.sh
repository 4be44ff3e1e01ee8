#!/usr/bin/env bash
# The libraries depend on each other one way, from the programs at the top
# down to the platform layer, with no cycle, as ARCHITECTURE.md draws them.
# Configures the project afresh with `cmake --graphviz` and reads the edges
# between the project's own libraries.
#
#   dependency_graph_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail

src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cmake -S "$src" -B "$work" --graphviz="$work/deps.dot" -DCREW_BENCHMARKS=OFF >"$work/configure.log"

# Each library's layer: a library may use libraries of lower layers and of
# its own folder, nothing else. The test-support libraries stand above all.
declare -A folder=(
  [crew_platform]=platform
  [crew_posix]=platform/posix
  [crew_terminal]=platform/terminal [crew_terminal_pty]=platform/terminal
  [crew_sound]=platform/sound
  [crew_data]=data
  [crew_fake]=platform/fake
  [crew_load]=load
  [crew_save]=save
  [crew_shell]=shell
  [crew_widgets]=widgets
  [crew_assignment]=assignment
  [crew_reports]=reports
  [crew_pages_layout]=pages [crew_pages]=pages [crew_pdf_readback]=pages
  [crew_reading]=reading
  [crew_results]=results
  [crew_checks]=checks
  [crew_printer_setting]=program [crew_program]=program
  [crew_transfer]=transfer
  [crew_sample]=sample
  [crew_explain]=explain
  [crew_crewset]=crewset [crew_crewlist]=crewlist [crew_schedule]=schedule
  [crew_crewdata]=crewdata [crew_crewrun]=crewrun [crew_crewprint]=crewprint
  [crew_screen_match]=tests/support [crew_test_workplace]=tests/support
)
declare -A layer=(
  [platform]=0
  [platform/posix]=1 [platform/terminal]=1 [platform/sound]=1 [data]=1
  [platform/fake]=2 [load]=2 [save]=2 [shell]=3
  [assignment]=4 [reports]=4 [pages]=4 [reading]=4 [widgets]=4
  [results]=5 [checks]=5 [program]=5
  [transfer]=6
  [sample]=7 [explain]=7
  [crewset]=8 [crewlist]=8 [schedule]=8 [crewdata]=8 [crewrun]=8 [crewprint]=8
  [tests/support]=9
)

edges=$(sed -n 's|.*// \(crew_[a-z_]*\) -> \([A-Za-z_:]*\)$|\1 \2|p' "$work/deps.dot" | sort -u)
failed=0

# No cycle among the project's libraries.
if ! grep ' crew_' <<<"$edges" | tsort >/dev/null 2>"$work/tsort.log"; then
  echo "the libraries depend on each other in a cycle:"
  cat "$work/tsort.log"
  failed=1
fi

while read -r from to; do
  [[ -z "$from" ]] && continue
  if [[ -z "${folder[$from]:-}" ]]; then
    echo "$from: not in the layer map of $0 (nor of ARCHITECTURE.md)"
    failed=1
    continue
  fi
  if [[ "$to" == GTest::* && "${folder[$from]}" != tests/support ]]; then
    echo "$from -> $to: only the test-support libraries link GoogleTest"
    failed=1
  fi
  [[ "$to" != crew_* ]] && continue
  if [[ -z "${folder[$to]:-}" ]]; then
    echo "$to: not in the layer map of $0 (nor of ARCHITECTURE.md)"
    failed=1
    continue
  fi
  f=${folder[$from]} t=${folder[$to]}
  if [[ "$f" != "$t" && ${layer[$f]} -le ${layer[$t]} ]]; then
    echo "$from ($f, layer ${layer[$f]}) -> $to ($t, layer ${layer[$t]}): a dependency upward or sideways"
    failed=1
  fi
done <<<"$edges"

if [[ $failed -eq 0 ]]; then
  echo "$(grep -c ' crew_' <<<"$edges") dependencies between the libraries, all downward"
fi
exit $failed
