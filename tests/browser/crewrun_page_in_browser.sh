#!/usr/bin/env bash
# End-to-end: crewrun's page of a run in a real browser, headless Chromium.
#
# Makes the page of two workplaces: the sample, and the sample with a handful
# of employees whose names hold markup characters and PC characters beyond
# ASCII and a work force whose order picker table runs over a page. Each page
# is opened as Chromium opens it (--dump-dom, after its script ran) and
# printed on Letter and on A4 (--print-to-pdf, read back with pdftotext).
# What the page must show is taken from crewrun's JSON of the same run:
#   - every placed employee in the table of their job, in the body of their
#     shift, with their name as typed; every vacancy there; every employee
#     without work; a section for every employee;
#   - no markup from the data: "<b>" and "<script>" in a name stay text;
#   - the script ran (the search box and the sort buttons are there);
#   - the printed pages hold the tables' text, and a table that runs over a
#     page repeats its heading on the next.
#
#   tests/browser/crewrun_page_in_browser.sh CREWRUN CREWDATA
#
# Needs chromium, poppler-utils (pdftotext, pdfinfo) and jq. Exit status 0
# when the page reads as it should, 1 when not, 77 when the test cannot run
# here (Chromium missing), except under CI=true, where that is a failure.
set -euo pipefail

crewrun=${1:?usage: crewrun_page_in_browser.sh CREWRUN CREWDATA}
crewdata=${2:?usage: crewrun_page_in_browser.sh CREWRUN CREWDATA}
name=crewrun_page_in_browser
source "$(dirname "${BASH_SOURCE[0]}")/../support/cannot_run.sh"
skip() { cannot_run "$name" "$@"; }
fail() {
  echo "$name: FAILED: $*"
  failed=1
}

browser=$(command -v chromium || command -v chromium-browser || true)
[[ -n $browser ]] || skip "chromium is not installed (Debian package chromium)"
for tool in pdftotext:poppler-utils pdfinfo:poppler-utils jq:jq timeout:coreutils; do
  command -v "${tool%%:*}" > /dev/null || skip "${tool%%:*} is not installed (Debian package ${tool#*:})"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/crewrun_page.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --no-pdf-header-footer
  --user-data-dir="$work/profile")
# Chromium's sandbox cannot start as root.
if [[ $(id -u) -eq 0 ]]; then flags+=(--no-sandbox); fi
browse() { timeout 120 "$browser" "${flags[@]}" "$@" 2>> "$work/browser.log"; }

# HTML-escaped as the DOM is written back: & < > in text.
escaped() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g'; }

# ---- the two workplaces
"$crewdata" init "$work/sample" > /dev/null
"$crewdata" init "$work/marks" > /dev/null
cat > "$work/marks.csv" << 'CSV'
"Name","Employee number","Seniority","Hire date","Telephone","Preferred shifts","Preferred job","Job choices"
"<b>&amp;","11","1","","","","","5"
"O'BRIEN ""RED""","12","2","","","2","","5"
"MÜLLER > JÖRG","13","3","","","","","5 4"
"ÇELIK ½ & <i>","14","4","","","","","4"
"<script>x</script>","15","5","","","","","13"
"ZERO","16","0","","","","","5"
CSV
"$crewdata" import "$work/marks/EMPLFILE.INF" --from "$work/marks.csv" > /dev/null
# The sample's work force with task 3 five times (20 order pickers on Days)
# and task 4 six times (18 on Swing).
printf '"%s"\r\n' efggggghhhhhhijklmnoqrrs > "$work/marks/FORCE.INF"

# check_page DIR [JOB]: the page of the workplace in DIR, and when JOB is
# given, the heading of that job's table on every page the table runs over.
check_page() {
  local dir=$1 long_job=${2:-} long_table=""
  (cd "$dir" && "$crewrun" --permanent-first y --shift-first n --format html -o page.html &&
    "$crewrun" --permanent-first y --shift-first n --format json > run.json)
  if [[ -n $long_job ]]; then
    long_table=$(grep -A2 "<table class=\"job sortable\" id=\"job-$long_job\">" "$dir/page.html" |
      sed -n 's/.*class="title">\([^<]*\)<.*/\1/p')
  fi
  browse --dump-dom "file://$dir/page.html" > "$dir/dom.html"
  [[ -s $dir/dom.html ]] || { fail "$dir: Chromium gave no DOM"; return; }

  grep -q '<p class="search"><label>Search the page: <input' "$dir/dom.html" ||
    fail "$dir: the script did not add the search box"
  grep -q '<button type="button">Seniority</button>' "$dir/dom.html" ||
    fail "$dir: the script did not make the columns sortable"
  [[ $(grep -c '<script' "$dir/dom.html") -eq 1 ]] || fail "$dir: a script from the data"

  # Where the DOM has each row: "JOB SHIFT RECORD" for the placed, "JOB
  # SHIFT" for each vacancy, "RECORD" for the employees without work.
  awk '
    /<table class="job sortable" id="job-/ { match($0, /id="job-[0-9]+"/); job = substr($0, RSTART + 8, RLENGTH - 9) }
    /<tbody data-shift="/ { match($0, /data-shift="[0-9]+"/); shift = substr($0, RSTART + 12, RLENGTH - 13) }
    /<section id="without-work">/ { without = 1 }
    /<section id="vacancies">/ { without = 0 }
    /<tr data-record="/ {
      match($0, /data-record="[0-9]+"/); record = substr($0, RSTART + 13, RLENGTH - 14)
      if (without) print record > "'"$dir"'/dom_without"; else print job, shift, record > "'"$dir"'/dom_placed"
    }
    /<tr class="vacant"/ { print job, shift > "'"$dir"'/dom_vacant" }
  ' "$dir/dom.html"
  touch "$dir/dom_placed" "$dir/dom_vacant" "$dir/dom_without"

  jq -r '.placements[] | select(.job != null) | "\(.job) \(.shift) \(.record)"' "$dir/run.json" |
    sort > "$dir/json_placed"
  jq -r '.vacancies[] | select(.shift >= 1) | . as $v | range(.vacant) | "\($v.job) \($v.shift)"' \
    "$dir/run.json" | sort > "$dir/json_vacant"
  jq -r '.placements[] | select(.job == null) | .record' "$dir/run.json" | sort > "$dir/json_without"
  for part in placed vacant without; do
    if ! diff <(sort "$dir/dom_$part") "$dir/json_$part" > "$dir/diff_$part"; then
      fail "$dir: the $part rows differ from the run:"
      head -n 20 "$dir/diff_$part"
    fi
  done
  [[ -s $dir/json_placed && -s $dir/json_without ]] || fail "$dir: a run without both kinds"

  # Each placed employee's name, as typed, in their row.
  while IFS=$'\t' read -r record person; do
    grep -F "<tr data-record=\"$record\"" "$dir/dom.html" |
      grep -qF ">$(printf '%s' "$person" | escaped)</a></td>" ||
      fail "$dir: record $record is not shown as \"$person\""
  done < <(jq -r '.placements[] | "\(.record)\t\(.name)"' "$dir/run.json")
  local sections
  sections=$(grep -c '<section class="employee" id="' "$dir/dom.html")
  [[ $sections -eq $(jq '.placements | length' "$dir/run.json") ]] ||
    fail "$dir: $sections employee sections"

  # Printed on Letter (Chromium's paper) and on A4.
  sed 's|</head>|<style>@page { size: A4; }</style></head>|' "$dir/page.html" > "$dir/page_a4.html"
  local paper
  for paper in letter a4; do
    local page=$dir/page.html
    [[ $paper == a4 ]] && page=$dir/page_a4.html
    browse --print-to-pdf="$dir/$paper.pdf" "file://$page" > /dev/null
    [[ -s $dir/$paper.pdf ]] || { fail "$dir: nothing printed on $paper"; continue; }
    # The paper in points, rounded: Letter 612 x 792, A4 595 x 842.
    local size
    size=$(pdfinfo "$dir/$paper.pdf" |
      awk '/^Page size:/ { printf "%.0f x %.0f", $3, $5 }')
    case $paper in
      letter) [[ $size == "612 x 792" ]] || fail "$dir: Letter printed as $size" ;;
      a4) [[ $size == "595 x 842" ]] || fail "$dir: A4 printed as $size" ;;
    esac
    pdftotext -layout "$dir/$paper.pdf" "$dir/$paper.txt"
    while IFS= read -r person; do
      grep -qF -- "$person" "$dir/$paper.txt" || fail "$dir: \"$person\" is not on the $paper pages"
    done < <(jq -r '.placements[].name' "$dir/run.json")
    grep -qF -- "-VACANT-" "$dir/$paper.txt" || fail "$dir: no vacancy on the $paper pages"
    # Every job's heading, and each on as many pages as its table runs over.
    while IFS= read -r title; do
      grep -qF -- "$title" "$dir/$paper.txt" || fail "$dir: \"$title\" is not on the $paper pages"
    done < <(sed -n 's/.*<th colspan="3" scope="colgroup" class="title">\([^<]*\)<.*/\1/p' "$dir/page.html" |
      sed -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&#39;/'"'"'/g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g')
    if [[ -n $long_table ]]; then
      local pages
      pages=$(awk -v t="$long_table" 'BEGIN { RS = "\f" } index($0, t) { n++ } END { print n + 0 }' "$dir/$paper.txt")
      [[ $pages -ge 2 ]] || fail "$dir: \"$long_table\" heads $pages page(s) on $paper, not every page its table runs over"
    fi
  done
}

check_page "$work/sample"
check_page "$work/marks" 5

# The markup characters of the names are text, in the DOM and on paper.
dom=$work/marks/dom.html
for text in '&lt;b&gt;&amp;amp;' "O'BRIEN \"RED\"" 'MÜLLER &gt; JÖRG' 'ÇELIK ½ &amp; &lt;i&gt;' \
  '&lt;script&gt;x&lt;/script&gt;'; do
  grep -qF -- "$text" "$dom" || fail "the DOM does not show $text"
done
if grep -qE '<(b|i)>' "$dom"; then fail "a name became markup"; fi
for text in '<b>&amp;' 'MÜLLER > JÖRG' 'ÇELIK ½ & <i>' '<script>x</script>'; do
  grep -qF -- "$text" "$work/marks/a4.txt" || fail "the printed page does not show $text"
done

if [[ $failed -ne 0 ]]; then
  echo "---- the end of Chromium's messages"
  tail -n 20 "$work/browser.log" || true
  exit 1
fi
echo "$name: the pages read as they should in $("$browser" --version 2> /dev/null || echo Chromium)"
