#!/usr/bin/env bash
# End-to-end: crewrun's page of the sample workplace on a phone, in headless
# Chromium. A page of the test's own holds the page in a frame 390 px wide
# and 844 px high, with crewrun's JSON of the same run, and runs
# page_search_checks.js on it once it has loaded:
#   - the first screenful holds the heading, the search and the totals; the
#     data files' checksums come last; no cell's text runs over another's or
#     out of its cell, and a table wider than the screen scrolls on its own;
#   - typed into the page's search box: a job's name shows its table whole
#     and no other, a seniority that seniority alone (leading zeros aside), a
#     part of a name those employees (their explanations only when asked), a
#     shift that shift's rows of every job; the totals never change; the
#     count says what it counted.
# Chromium's DOM after the checks (--dump-dom) holds their result.
#
#   tests/browser/page_search_in_browser.sh CREWRUN CREWDATA
#
# Needs chromium and jq. Exit status 0 when every check holds, 1 when not, 77
# when the test cannot run here, except under CI=true, where that is a
# failure.
set -euo pipefail

crewrun=${1:?usage: page_search_in_browser.sh CREWRUN CREWDATA}
crewdata=${2:?usage: page_search_in_browser.sh CREWRUN CREWDATA}
name=page_search_in_browser
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../support/cannot_run.sh"

browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n $browser ]] || cannot_run "$name" "chromium is not installed (Debian package chromium)"
for tool in jq:jq timeout:coreutils; do
  command -v "${tool%%:*}" > /dev/null ||
    cannot_run "$name" "${tool%%:*} is not installed (Debian package ${tool#*:})"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/page_search.XXXXXX")
trap 'rm -rf "$work"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --allow-file-access-from-files
  --user-data-dir="$work/profile")
# Chromium's sandbox cannot start as root.
if [[ $(id -u) -eq 0 ]]; then flags+=(--no-sandbox); fi

"$crewdata" init "$work/sample" > /dev/null
(cd "$work/sample" &&
  "$crewrun" --permanent-first y --shift-first n --format html -o page.html &&
  "$crewrun" --permanent-first y --shift-first n --format json > run.json)

{
  printf '<!DOCTYPE html>\n<html><head><meta charset="utf-8"></head><body>\n'
  printf '<pre id="result">the checks did not run</pre>\n'
  printf '<iframe id="page" src="page.html" style="width: 390px; height: 844px; border: 0"></iframe>\n'
  printf '<script>var run = %s;</script>\n' "$(jq -c . "$work/sample/run.json")"
  printf '<script src="page_search_checks.js"></script>\n</body></html>\n'
} > "$work/sample/phone.html"
cp "$here/page_search_checks.js" "$work/sample/"

timeout 120 "$browser" "${flags[@]}" --dump-dom "file://$work/sample/phone.html" \
  > "$work/dom.html" 2> "$work/browser.log" || true
result=$(perl -0ne 'print $1 if m{<pre id="result">(.*?)</pre>}s' "$work/dom.html" |
  sed -e 's/&quot;/"/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g')
if [[ $result != ok ]]; then
  echo "$name: FAILED:"
  printf '%s\n' "${result:-Chromium gave no DOM}"
  echo "---- the end of Chromium's messages"
  tail -n 20 "$work/browser.log" || true
  exit 1
fi
echo "$name: the page's search and its layout at 390 px hold in $("$browser" --version 2> /dev/null || echo Chromium)"
