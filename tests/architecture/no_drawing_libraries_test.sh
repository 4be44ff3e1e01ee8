#!/usr/bin/env bash
# The programs start without the drawing libraries: PDF pages are drawn by
# crewprint, which they start for a print job. Lists the shared libraries
# each program would load (ldd) and fails on any of cairo's kind.
#
#   no_drawing_libraries_test.sh BIN_DIR
set -euo pipefail

bin=$1
failed=0
for program in crewset crewlist schedule crewrun; do
  if ! libraries=$(ldd "$bin/$program"); then
    echo "$program: ldd failed"
    failed=1
    continue
  fi
  drawing=$(grep -Eo 'lib(cairo|pixman|fontconfig|freetype|png16|X11|Xext|Xrender|xcb)[^ ]*' \
    <<<"$libraries" | sort -u || true)
  if [[ -n "$drawing" ]]; then
    echo "$program loads drawing libraries:" $drawing
    failed=1
  fi
done
exit $failed
