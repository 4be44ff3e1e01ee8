#!/usr/bin/env bash
# Every tracked .cpp and .h file is formatted as .clang-format says, by the
# one clang-format whose output the tree is held to: major version 14, Debian
# bookworm's package clang-format (README.md). Other major versions lay out
# some code differently, so another version is refused rather than trusted.
#
#   bash .ci/check_format.sh                           names each file that differs
#   CLANG_FORMAT=clang-format-14 bash .ci/check_format.sh   with another program name
set -euo pipefail

pinned=14
clang_format=${CLANG_FORMAT:-clang-format}

cd "$(dirname "${BASH_SOURCE[0]}")/.."
if ! command -v "$clang_format" >/dev/null; then
  echo "check_format: $clang_format is not installed (Debian: apt-get install clang-format)" >&2
  exit 1
fi
version=$("$clang_format" --version)
major=$(sed -nE 's/.*clang-format version ([0-9]+)\..*/\1/p' <<<"$version")
if [[ "$major" != "$pinned" ]]; then
  echo "check_format: the formatting is clang-format $pinned's, but $clang_format is" \
    "version ${major:-unknown} (\"$version\"); install clang-format $pinned (Debian" \
    "bookworm's clang-format) or name it in CLANG_FORMAT" >&2
  exit 1
fi

files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
if [[ ${#files[@]} -eq 0 ]]; then
  echo "check_format: no .cpp or .h file is tracked here" >&2
  exit 1
fi
# --dry-run --Werror reports each place that differs as "FILE:LINE:COLUMN: error: ...".
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$clang_format" --dry-run --Werror 2>&1) ||
  status=$?
if [[ $status -ne 0 ]]; then
  differing=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [[ -z "$differing" ]]; then
    echo "$report" >&2
    echo "check_format: $clang_format failed (status $status)" >&2
    exit 1
  fi
  echo "$differing"
  echo "check_format: $(wc -l <<<"$differing") of ${#files[@]} files differ from .clang-format's" \
    "layout; see one with '$clang_format --dry-run FILE', fix it with '$clang_format -i FILE'" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files, all formatted"
