#!/usr/bin/env bash
# crewrun's page at the data model's limits in headless Chromium, for one
# build or two side by side: the page's size (goal: at most 500 KB) and the
# time Chromium takes to open it, against a trivial page.
#
#   bench/page_in_browser.sh [OLD_BUILD] BUILD      (each a build folder)
#
# The workplace at the limits (bench/write_limits_workplace, of BUILD) in its
# two forms: "full", the work force of 255 tasks, and "scarce", eight tasks,
# with priority to shift preference. For each page, and for a trivial page
# (a heading and a line), Chromium is started five times with --dump-dom at
# 1280x900; the medians are given of the whole (start to exit, as a user who
# opens the file waits) and of the page's own part (from the start of the
# navigation to its load event, the layout forced). Goal: the whole under
# twice the trivial page's. Needs chromium.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: bench/page_in_browser.sh [OLD_BUILD] BUILD" >&2
  exit 2
fi
builds=("$@")
new=${builds[-1]}
browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n $browser ]] || { echo "chromium is not installed (Debian package chromium)" >&2; exit 2; }
writer=$new/bench/write_limits_workplace
[[ -x $writer ]] || { echo "$writer is not built" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/page_in_browser.XXXXXX")
trap 'rm -rf "$work"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --window-size=1280,900
  --user-data-dir="$work/profile")
if [[ $(id -u) -eq 0 ]]; then flags+=(--no-sandbox); fi
probe='<script>addEventListener("load", function () { document.body.getBoundingClientRect(); var p = document.createElement("pre"); p.id = "rendered"; p.textContent = Math.round(performance.now()); document.body.appendChild(p); });</script>'

# median N...: the middle one of the numbers.
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

# timed PAGE: "WHOLE_MS PAGE_MS", the medians of five openings.
timed() {
  sed "s|</body>|$probe</body>|" "$1" > "$work/probe.html"
  local whole=() own=() start end t
  "$browser" "${flags[@]}" --dump-dom "file://$work/probe.html" > /dev/null 2>&1 || true
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    t=$(timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$work/probe.html" 2> /dev/null |
      sed -n 's/.*<pre id="rendered">\([0-9]*\)<.*/\1/p')
    end=$(date +%s%N)
    whole+=($(((end - start) / 1000000)))
    own+=("${t:-0}")
  done
  echo "$(median "${whole[@]}") $(median "${own[@]}")"
}

printf '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>A trivial page</title></head><body><h1>A trivial page</h1><p>One line.</p></body></html>\n' > "$work/trivial.html"
read -r trivial_whole trivial_own < <(timed "$work/trivial.html")
printf '%-8s %-7s %-40s %9s %9s %8s %7s\n' form shift build bytes elements whole_ms page_ms
printf '%-8s %-7s %-40s %9s %9s %8s %7s\n' trivial - - "$(wc -c < "$work/trivial.html")" 3 \
  "$trivial_whole" "$trivial_own"
over=0
for form in full scarce; do
  "$writer" "$work/$form" "$form"
  for build in "${builds[@]}"; do
    (cd "$work/$form" && "$build/bin/crewrun" --permanent-first y --shift-first y --format html \
      -o "$work/page.html")
    bytes=$(wc -c < "$work/page.html")
    elements=$(grep -o '<[a-z]' "$work/page.html" | wc -l)
    read -r whole own < <(timed "$work/page.html")
    printf '%-8s %-7s %-40s %9s %9s %8s %7s\n' "$form" y "$build" "$bytes" "$elements" "$whole" "$own"
    if [[ $build == "$new" ]] && ((bytes > 500000 || whole >= 2 * trivial_whole)); then over=1; fi
  done
done
if ((over)); then
  echo "the page of $new misses a goal: at most 500000 bytes, under twice the trivial page's $trivial_whole ms" >&2
  exit 1
fi
