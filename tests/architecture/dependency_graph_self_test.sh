#!/usr/bin/env bash
# dependency_graph_test.sh on a tree of three folders of its own, changed one
# way at a time: each change that breaks a rule must fail with the message
# that names it, and the tree as it is must pass.
#
#   dependency_graph_self_test.sh
set -euo pipefail

check=$(dirname "$0")/dependency_graph_test.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The tree: base/ at layer 0, top/ and side/ at layer 1, tests/ above them;
# zlib for base/ only, GoogleTest for the tests.
tree=$work/tree
mkdir -p "$tree"/{base,top,side,tests}
cat >"$tree/ARCHITECTURE.md" <<'EOF'
| Layer | Folder | Its job |
|---|---|---|
| 0 | `base/` | The bottom. |
| 1 | `top/`, `side/` | Two beside each other. |
| — | `tests/` | The tests; beside their code as `*_test.cpp`, rigs as `*_test_rig.h`. |

| Library | Headers | Link names | Used in |
|---|---|---|---|
| zlib | `zlib.h` | `libz*` | `base/` |
| GoogleTest | `gtest/` | `GTest::*` | every test |
EOF
cat >"$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES NONE)
add_library(GTest::gtest INTERFACE IMPORTED GLOBAL)
foreach(folder base top side tests)
  add_subdirectory(${folder})
endforeach()
EOF
echo 'add_library(crew_base INTERFACE)
target_link_libraries(crew_base INTERFACE /usr/lib/libz.so)' >"$tree/base/CMakeLists.txt"
echo 'add_library(crew_top INTERFACE)
target_link_libraries(crew_top INTERFACE crew_base)' >"$tree/top/CMakeLists.txt"
echo 'add_library(crew_side INTERFACE)
target_link_libraries(crew_side INTERFACE crew_base)' >"$tree/side/CMakeLists.txt"
echo 'add_library(crew_tests INTERFACE)
target_link_libraries(crew_tests INTERFACE crew_top crew_side GTest::gtest)' \
  >"$tree/tests/CMakeLists.txt"
echo '#include <zlib.h>' >"$tree/base/base.h"
echo '#include "base/base.h"' >"$tree/base/base_test_rig.h"
printf '#include <gtest/gtest.h>\n#include "top/top.h"\n#include "base/base_test_rig.h"\n' \
  >"$tree/base/base_test.cpp"
echo '#include "base/base.h"' >"$tree/top/top.h"
echo '#include "base/base.h"' >"$tree/side/side.h"
printf '#include <gtest/gtest.h>\n#include "side/side.h"\n' >"$tree/tests/session.cpp"

# Each case: a change made in the tree, and a line of what the check must
# say (nothing: it passes).
cases=(
  "the tree as it is" ":" ""
  "an include upward" "echo '#include \"top/top.h\"' >>base/base.h"
  'base/base.h:2: includes "top/top.h": base/ (layer 0) may not use top/ (layer 1), which is not below it'
  "an include sideways" "echo '#include \"side/side.h\"' >>top/top.h"
  'top/top.h:2: includes "side/side.h": top/ (layer 1) may not use side/ (layer 1), which is not below it'
  "a test's rig in a library" "echo '#include \"base/base_test_rig.h\"' >>top/top.h"
  'top/top.h:2: includes "base/base_test_rig.h": top/ (layer 1) may not use a test'
  "a test of the tests' folder in a library's test" "echo '#include \"tests/session.cpp\"' >>base/base_test.cpp"
  'base/base_test.cpp:4: includes "tests/session.cpp": a test in base/ may not use tests/: of the tests'"'"' own folders, a test uses only its own'
  "an outside header out of its place" "echo '#include <zlib.h>' >>top/top.h"
  'top/top.h:2: includes <zlib.h> of zlib, which only base/ may use'
  "a test's header in a library" "echo '#include <gtest/gtest.h>' >>side/side.h"
  'side/side.h:2: includes <gtest/gtest.h> of GoogleTest, which only the tests may use'
  "a link upward" "echo 'target_link_libraries(crew_base INTERFACE crew_top)' >>base/CMakeLists.txt"
  'crew_base -> crew_top: base/ (layer 0) may not use top/ (layer 1), which is not below it'
  "a library that links a test" "echo 'target_link_libraries(crew_top INTERFACE crew_tests)' >>top/CMakeLists.txt"
  'crew_top -> crew_tests: top/ (layer 1) may not use a test'
  "an outside library linked out of its place" "echo 'target_link_libraries(crew_top INTERFACE /usr/lib/libz.so)' >>top/CMakeLists.txt"
  'crew_top (top/) -> /usr/lib/libz.so: zlib, which only base/ may use'
  "an outside library that the table does not name" "echo 'target_link_libraries(crew_base INTERFACE /usr/lib/libpng.so)' >>base/CMakeLists.txt"
  "crew_base -> /usr/lib/libpng.so: an external library that ARCHITECTURE.md's table of external libraries does not name"
  "a folder that the table does not name" "mkdir mid && echo '#include \"base/base.h\"' >mid/mid.h"
  "mid/mid.h: in no folder of ARCHITECTURE.md's layer table"
  "a folder that the table names, added" "mkdir mid && echo '#include \"base/base.h\"' >mid/mid.h && sed -i 's/^| 1 | .top/| 1 | \`mid\/\` | New. |\n&/' ARCHITECTURE.md"
  ""
  "a folder of the table gone" "rm -r side && sed -i 's/ crew_side//' tests/CMakeLists.txt && sed -i '/^#include \"side/d' tests/session.cpp"
  "ARCHITECTURE.md: side/ is in the layer table but not in the tree"
)

failed=0
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  name=${cases[i]} change=${cases[i + 1]} says=${cases[i + 2]}
  rm -rf "$work/case"
  cp -r "$tree" "$work/case"
  (cd "$work/case" && bash -c "$change")
  status=0
  output=$(bash "$check" "$work/case" 2>&1) || status=$?
  if [[ -z "$says" && $status -ne 0 ]] || [[ -n "$says" && ($status -eq 0 || "$output" != *"$says"*) ]]; then
    echo "$name: status $status, expected ${says:-to pass}; the check said:"
    echo "$output"
    failed=1
  fi
done
if [[ $failed -eq 0 ]]; then echo "$((${#cases[@]} / 3)) cases, each told as it should be"; fi
exit $failed
