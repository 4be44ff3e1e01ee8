#!/usr/bin/env bash
# The family's code depends on itself one way, from the programs at the top
# down to the platform layer, with no cycle, and on each outside library only
# where ARCHITECTURE.md allows it. Reads two tables of ARCHITECTURE.md:
#
#   the layers ("| Layer | Folder | Its job |"): each row a layer number, or
#     "—" for the tests' own folders, and one or more folders in backticks;
#     the backticked names without a "/" in the "—" row's text are the file
#     names of the tests that sit beside their code (`*_test.cpp` ...);
#   the external libraries ("| Library | Headers | Link names | Used in |"):
#     headers and link names in backticks ("x/" is every header in folder x,
#     "*" any text), and the folders that may use them, or "every test".
#
# A file belongs to the nearest folder of the layer table that holds it; a
# CMake target to the folder of the CMakeLists.txt that defines it (by
# add_library, add_executable or crew_test). A test is a file whose path
# begins with a folder of the "—" row or whose name is a test's name there,
# and a target defined by crew_test or in a folder of the "—" row.
#
# The rule, the same for an `#include "..."` of a file and for a link of a
# target (a dependency in `cmake --graphviz`):
#   - code that is not a test uses its own folder and folders of lower
#     layers, never a test, never a folder beside it (the same layer) or
#     above it, never a folder of the "—" row;
#   - a test stands above every layer: it uses any folder that has a layer
#     number (libraries, programs, the test support, and the test rigs beside
#     their code), and of the "—" row's folders only its own. A unit test
#     uses what its test binary links, which may be above its own folder
#     (the fakes, the test support; CREWLIST's menu in the reports' tests).
# An `#include <...>` of an external library's header, and a link to an
# external library, is allowed only in the folders that the library's row
# names; a link to an external library that no row names fails. There is no
# cycle among the family's targets.
#
# Configures the project afresh with `cmake --graphviz`, in a temporary folder
# that is removed at the end, with the given options (the ones the build was
# configured with); reads every .cpp and .h of the source tree but the build
# trees in it.
#
#   dependency_graph_test.sh SOURCE_DIR [CMAKE OPTION...]
set -euo pipefail

src=$1
shift
architecture=$src/ARCHITECTURE.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "$*"
  failed=1
}

# ---- the tables of ARCHITECTURE.md

# table_rows HEADER: the rows of the table whose first header cell is HEADER,
# one a line, with the cells separated by a tab and trimmed.
table_rows() {
  awk -v header="$1" '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    /^\|/ {
      n = split($0, cell, "|")
      if (!inside && trim(cell[2]) == header) { inside = 1; next }
      if (!inside || trim(cell[2]) ~ /^-+$/) next
      line = ""
      for (i = 2; i < n; i++) line = line (i > 2 ? "\t" : "") trim(cell[i])
      print line
      next
    }
    { inside = 0 }
  ' "$architecture"
}

# backticked TEXT: the names in backticks, one a line.
# shellcheck disable=SC2016  # the backticks are text
backticked() { grep -o '`[^`]*`' <<<"$1" | tr -d '`' || true; }

declare -A layer=()     # folder (without the trailing /) -> layer number, or "—"
test_folders=()         # the folders of the "—" row
test_names=()           # the file names of the tests beside their code
while IFS=$'\t' read -r number folders job; do
  [[ "$number" =~ ^[0-9]+$ || "$number" == "—" ]] || continue
  for f in $(backticked "$folders"); do
    f=${f%/}
    [[ -n "${layer[$f]:-}" ]] && fail "ARCHITECTURE.md: $f/ is in the layer table twice"
    [[ -d "$src/$f" ]] || fail "ARCHITECTURE.md: $f/ is in the layer table but not in the tree"
    layer[$f]=$number
    [[ "$number" == "—" ]] && test_folders+=("$f")
  done
  if [[ "$number" == "—" ]]; then
    for name in $(backticked "$job"); do [[ "$name" != */* ]] && test_names+=("$name"); done
  fi
done < <(table_rows Layer)
if [[ ${#layer[@]} -eq 0 ]]; then
  echo "ARCHITECTURE.md: no layer table (| Layer | Folder | Its job |)"
  exit 1
fi

libraries=()               # the external libraries, by their rows' first cells
declare -A patterns=()     # "header LIBRARY", "link LIBRARY" -> its names, one a line
declare -A used_in=()      # library -> the folders allowed, one a line
declare -A in_tests=()     # library -> 1 when every test may use it
while IFS=$'\t' read -r library header_cell link_cell used_cell; do
  libraries+=("$library")
  patterns[header $library]=$(backticked "$header_cell" | sed 's|/$|/*|')
  patterns[link $library]=$(backticked "$link_cell")
  used_in[$library]=$(backticked "$used_cell" | sed 's|/$||')
  [[ "$used_cell" == *"every test"* ]] && in_tests[$library]=1
  while read -r f; do
    [[ -z "$f" || -n "${layer[$f]:-}" ]] ||
      fail "ARCHITECTURE.md: $library is allowed in $f/, which is not in the layer table"
  done <<<"${used_in[$library]}"
done < <(table_rows Library)
if [[ ${#libraries[@]} -eq 0 ]]; then
  echo "ARCHITECTURE.md: no table of external libraries (| Library | Headers | ...)"
  exit 1
fi

# ---- where things belong

# folder_of PATH: sets REPLY to the nearest folder of the layer table that
# holds PATH (relative to the source tree), or to "" when there is none.
declare -A folder_cache=()
folder_of() {
  local path=$1 dir
  if [[ -z "${folder_cache[$path]+set}" ]]; then
    dir=$path
    folder_cache[$path]=""
    while [[ "$dir" == */* ]]; do
      dir=${dir%/*}
      if [[ -n "${layer[$dir]:-}" ]]; then
        folder_cache[$path]=$dir
        break
      fi
    done
  fi
  REPLY=${folder_cache[$path]}
}

# is_test_file PATH: true for a test's file.
is_test_file() {
  local f name
  for f in "${test_folders[@]}"; do [[ "$1" == "$f/"* ]] && return 0; done
  name=${1##*/}
  for f in "${test_names[@]}"; do
    # shellcheck disable=SC2053  # the name is a pattern
    [[ "$name" == $f ]] && return 0
  done
  return 1
}

# may_use FROM_FOLDER FROM_IS_TEST TO_FOLDER TO_IS_TEST: true when the rule
# lets code of the first folder use code of the second; otherwise sets REPLY
# to the reason.
may_use() {
  local from=$1 from_test=$2 to=$3 to_test=$4
  if [[ $from_test == 1 ]]; then
    [[ "${layer[$to]}" != "—" || "$to" == "$from" ]] && return 0
    REPLY="a test in $from/ may not use $to/: of the tests' own folders, a test uses only its own"
    return 1
  fi
  if [[ $to_test == 1 ]]; then
    REPLY="$from/ (layer ${layer[$from]}) may not use a test"
    return 1
  fi
  [[ "$to" == "$from" ]] && return 0
  if [[ "${layer[$to]}" != "—" && ${layer[$from]} -gt ${layer[$to]} ]]; then return 0; fi
  REPLY="$from/ (layer ${layer[$from]}) may not use $to/ (layer ${layer[$to]}), which is not below it"
  return 1
}

# external_library NAME KIND (header or link): sets REPLY to the external
# library whose row names NAME (a header, or a link name or the file name of
# a linked library file); false when no row does.
external_library() {
  local name=$1 kind=$2 library pattern
  for library in "${libraries[@]}"; do
    while read -r pattern; do
      [[ -z "$pattern" ]] && continue
      # shellcheck disable=SC2053  # the name is a pattern
      if [[ "$name" == $pattern || "${name##*/}" == $pattern ]]; then
        REPLY=$library
        return 0
      fi
    done <<<"${patterns[$kind $library]}"
  done
  return 1
}

# may_use_external LIBRARY FOLDER IS_TEST: true when the library's row allows
# it there.
may_use_external() {
  [[ $3 == 1 && -n "${in_tests[$1]:-}" ]] && return 0
  grep -qxF "$2" <<<"${used_in[$1]}"
}

# allowed_places LIBRARY: where the library's row allows it, for a message.
allowed_places() {
  local places
  places=$(grep . <<<"${used_in[$1]}" | sed 's|$|/|' | paste -sd, - | sed 's/,/, /g' || true)
  [[ -n "${in_tests[$1]:-}" ]] && places=${places:+$places, }"the tests"
  echo "$places"
}

# The build trees inside the source tree and hidden folders are not sources.
sources_of() {
  (cd "$src" && find . -type d \( -name '.?*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune \
    -o -type f \( "$@" \) -print | sed 's|^\./||' | sort)
}

# ---- the #include lines

files=0
includes=0
while IFS= read -r file; do
  files=$((files + 1))
  folder_of "$file"
  folder=$REPLY
  if [[ -z "$folder" ]]; then
    fail "$file: in no folder of ARCHITECTURE.md's layer table"
    continue
  fi
  file_test=0
  is_test_file "$file" && file_test=1
  while IFS= read -r line; do
    number=${line%%:*}
    text=${line#*:}
    includes=$((includes + 1))
    if [[ "$text" =~ \"([^\"]+)\" ]]; then
      included=${BASH_REMATCH[1]}
      folder_of "$included"
      if [[ -z "$REPLY" ]]; then
        fail "$file:$number: includes \"$included\", in no folder of the layer table"
        continue
      fi
      included_test=0
      is_test_file "$included" && included_test=1
      may_use "$folder" $file_test "$REPLY" $included_test ||
        fail "$file:$number: includes \"$included\": $REPLY"
    elif [[ "$text" =~ \<([^\>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      external_library "$header" header || continue
      may_use_external "$REPLY" "$folder" $file_test ||
        fail "$file:$number: includes <$header> of $REPLY, which only $(allowed_places "$REPLY") may use"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$src/$file" || true)
done < <(sources_of -name '*.cpp' -o -name '*.h')

# ---- the targets and their links

declare -A target_folder=()  # target -> its folder
declare -A target_test=()    # target -> 1 for a test
declare -A misplaced=()      # target -> 1 when its folder is not in the table (told once)
while IFS= read -r cmakelists; do
  dir=$(dirname "$cmakelists")
  folder_of "$dir/CMakeLists.txt"
  folder=$REPLY
  while read -r command target; do
    if [[ -z "$folder" ]]; then
      fail "$target: defined in $cmakelists, in no folder of ARCHITECTURE.md's layer table"
      misplaced[$target]=1
      continue
    fi
    target_folder[$target]=$folder
    target_test[$target]=0
    if [[ "$command" == crew_test ]] || is_test_file "$cmakelists"; then target_test[$target]=1; fi
  done < <(sed -nE 's/^[[:space:]]*(add_library|add_executable|crew_test)\([[:space:]]*([A-Za-z0-9_]+)([[:space:])].*)?$/\1 \2/p' \
    "$src/$cmakelists")
done < <(sources_of -name CMakeLists.txt)

if ! cmake -S "$src" -B "$work/build" --graphviz="$work/deps.dot" "$@" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "the project cannot be configured"
  exit 1
fi

edges=$(sed -n 's|.*// \([^ ]*\) -> \([^ ]*\)$|\1 \2|p' "$work/deps.dot" | sort -u)
internal=0
external=0
while read -r from to; do
  [[ -z "$from" || "$from" == "$to" || -n "${misplaced[$from]:-}${misplaced[$to]:-}" ]] && continue
  if [[ -z "${target_folder[$from]:-}" ]]; then
    # Outside targets (GTest::gmock -> GTest::gtest) are not the family's;
    # the family's libraries are all named crew_<folder>.
    [[ "$from" == crew_* ]] && fail "$from: defined by no add_library in a CMakeLists.txt of the tree"
    continue
  fi
  f=${target_folder[$from]}
  if [[ -n "${target_folder[$to]:-}" ]]; then
    internal=$((internal + 1))
    may_use "$f" "${target_test[$from]}" "${target_folder[$to]}" "${target_test[$to]}" ||
      fail "$from -> $to: $REPLY"
  elif [[ "$to" == crew_* ]]; then
    fail "$to: defined by no add_library in a CMakeLists.txt of the tree"
  else
    external=$((external + 1))
    if ! external_library "$to" link; then
      fail "$from -> $to: an external library that ARCHITECTURE.md's table of external libraries does not name"
    elif ! may_use_external "$REPLY" "$f" "${target_test[$from]}"; then
      fail "$from ($f/) -> $to: $REPLY, which only $(allowed_places "$REPLY") may use"
    fi
  fi
done <<<"$edges"

# No cycle among the family's targets.
family_edges=$(while read -r from to; do
  if [[ -n "${target_folder[$from]:-}" && -n "${target_folder[$to]:-}" && "$from" != "$to" ]]; then
    echo "$from $to"
  fi
done <<<"$edges")
if ! tsort >/dev/null 2>"$work/tsort.log" <<<"$family_edges"; then
  echo "the targets depend on each other in a cycle:"
  cat "$work/tsort.log"
  failed=1
fi

# A check that reads nothing guards nothing.
[[ $files -gt 0 && $includes -gt 0 ]] || fail "no #include found in the sources of $src"
[[ $internal -gt 0 ]] || fail "no dependency between the family's targets found in the target graph"

if [[ $failed -eq 0 ]]; then
  echo "$includes includes in $files files, $internal dependencies between the family's" \
    "targets and $external on external libraries: all downward and in place"
fi
exit $failed
