#!/usr/bin/env bash
# End-to-end: printing through a real CUPS server.
#
# Starts a private CUPS server (its own configuration, spool and socket in a
# temporary directory, nothing of the system's CUPS touched but one cups-pdf
# configuration file that is removed again), adds a cups-pdf queue, prints a
# report's byte stream through `crewprint --lp -d QUEUE` the way
# CREW_PRINTER='|crewprint --lp -d QUEUE' does, and looks for the PDF that
# CUPS wrote and for the report's text in it. Every wait is bounded; the
# server and all files are removed on every way out.
#
#   tests/cups/cups_e2e.sh BUILD_DIR
#   CUPS_E2E_KEEP=1 tests/cups/cups_e2e.sh BUILD_DIR   keeps the files for a look
#
# Needs root (cupsd and the cups-pdf backend) and the Debian packages cups,
# printer-driver-cups-pdf and poppler-utils. Exit status 0 when the text
# arrived, 1 when it did not, 77 when the test cannot run here; under CI=true
# a test that cannot run, or a part of it, is a failure (1) instead.
set -euo pipefail

build_dir=${1:?usage: cups_e2e.sh BUILD_DIR}
crewprint=$(cd "$build_dir" && pwd)/bin/crewprint
source "$(dirname "${BASH_SOURCE[0]}")/../support/cannot_run.sh"
skip() { cannot_run cups_e2e "$@"; }

[[ -x $crewprint ]] || { echo "cups_e2e: $crewprint is not built" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || skip "needs root to run cupsd and the cups-pdf backend"
for tool in cupsd:cups lpadmin:cups lpstat:cups pdftotext:poppler-utils timeout:coreutils; do
  command -v "${tool%%:*}" > /dev/null || skip "${tool%%:*} is not installed (Debian package ${tool#*:})"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
[[ -x $backend && -f $ppd ]] || skip "printer-driver-cups-pdf is not installed"

# The cups-pdf backend reads its configuration from /etc/cups, one file per
# instance named in the device URI.
instance=crewe2e$$
cups_pdf_conf=/etc/cups/cups-pdf-$instance.conf
queue=crew_e2e
work=$(mktemp -d /tmp/cups_e2e.XXXXXX)
cupsd_pid=
tmux_socket=

cleanup() {
  local status=$?
  if [[ -n $tmux_socket ]]; then timeout 10 tmux -S "$tmux_socket" kill-server 2> /dev/null || true; fi
  if [[ -n $cupsd_pid ]]; then
    kill "$cupsd_pid" 2> /dev/null || true
    for _ in $(seq 50); do kill -0 "$cupsd_pid" 2> /dev/null || break; sleep 0.1; done
    kill -9 "$cupsd_pid" 2> /dev/null || true
  fi
  rm -f "$cups_pdf_conf"
  if [[ $status -ne 0 && $status -ne 77 && -f $work/log/error_log ]]; then
    echo "---- the end of cupsd's error log"
    tail -n 40 "$work/log/error_log" || true
  fi
  if [[ -n ${CUPS_E2E_KEEP:-} ]]; then echo "cups_e2e: kept $work"; else rm -rf "$work"; fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Filters run as user lp: the spool must be reachable for it.
chmod 755 "$work"
mkdir -p "$work"/{etc,spool/tmp,cache,run,log,pdf}
chmod 1777 "$work/pdf"
socket=$work/run/cups.sock

cat > "$work/cups-files.conf" << CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/run
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/run/printcap
FileDevice No
CONF

cat > "$work/cupsd.conf" << CONF
Listen $socket
LogLevel debug
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF

cat > "$cups_pdf_conf" << CONF
Out $work/pdf
AnonDirName $work/pdf
Label 0
Log $work/log
LogType 3
Grp root
CONF

export CUPS_SERVER=$socket

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" > "$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!

# The server answers within 20 s.
for _ in $(seq 100); do
  if timeout 5 lpstat -r 2> /dev/null | grep -q 'is running'; then break; fi
  kill -0 "$cupsd_pid" 2> /dev/null || { cat "$work/log/cupsd.out"; echo "cups_e2e: cupsd ended" >&2; exit 1; }
  sleep 0.2
done
timeout 5 lpstat -r | grep -q 'is running' || { echo "cups_e2e: cupsd does not answer" >&2; exit 1; }

timeout 30 lpadmin -p "$queue" -v "cups-pdf:/$instance" -P "$ppd" -E 2> "$work/log/lpadmin.err" || {
  cat "$work/log/lpadmin.err" >&2
  echo "cups_e2e: the queue could not be added" >&2
  exit 1
}

# The PDF that CUPS writes into $work/pdf, within 90 s, once the queue is
# empty: its name in $pdf. (cups-pdf names it after the job's title, so each
# one is removed once it has been read.)
wait_for_pdf() {
  pdf=
  for _ in $(seq 450); do
    local f
    for f in "$work"/pdf/*.pdf; do
      [[ -s $f ]] || continue
      if ! timeout 5 lpstat -o "$queue" 2> /dev/null | grep -q .; then
        pdf=$f
        return 0
      fi
    done
    sleep 0.2
  done
  echo "cups_e2e: no PDF from CUPS" >&2
  timeout 5 lpstat -l -o || true
  return 1
}

# Each text must be in the PDF $pdf.
failed=0
expect_texts() {
  local text expected missing=0
  text=$(timeout 30 pdftotext -layout "$pdf" -)
  for expected in "$@"; do
    if ! grep -qF -- "$expected" <<< "$text"; then
      echo "cups_e2e: \"$expected\" is missing from the printed PDF" >&2
      missing=1
    fi
  done
  if [[ $missing -ne 0 ]]; then
    echo "---- the text of $pdf"
    echo "$text"
    failed=$((failed + 1))
  fi
  rm -f "$pdf"
  return 0
}
passed=0

# 1. A job list as CREWLIST prints it: set-up codes, the date heading in double
# width, the title, the rule of code 241, one line, the form feed.
report=$work/report.prn
printf '\033@\0330\033N\006\r\n\r\n\016           03-07-1987\r\n\r\n\024\r\n' > "$report"
printf '\016     CURRENT JOB LIST\024\r\n' >> "$report"
printf '   JOB #   BRACKET        DESCRIPTION                         BASE WAGE\r\n' >> "$report"
head -c 79 /dev/zero | tr '\0' '\361' >> "$report"
printf '\r\n     7)   2       Clerk                                     4.50\r\n' >> "$report"
printf '\014\033@' >> "$report"

# As the programs run it: the byte stream on standard input.
timeout 60 "$crewprint" --lp -d "$queue" < "$report" > "$work/log/lp.out" 2> "$work/log/crewprint.err" || {
  cat "$work/log/crewprint.err" >&2
  echo "cups_e2e: crewprint --lp failed" >&2
  exit 1
}
echo "cups_e2e: $(cat "$work/log/lp.out")"

# CUPS converts and hands the job to cups-pdf.
wait_for_pdf
expect_texts 'CURRENT' 'LIST' '03-07-1987' 'BASE WAGE' 'Clerk' '4.50' '±±±±±±±±±±'
[[ $failed -eq 0 ]] && passed=1

# 2. CREWLIST itself on the sample workplace, in a tmux pane, printing its
# job list with CREW_PRINTER='|crewprint --lp -d QUEUE'.
crewlist=$(dirname "$crewprint")/crewlist
crewdata=$(dirname "$crewprint")/crewdata
if [[ -x $crewlist && -x $crewdata ]] && command -v tmux > /dev/null; then
  tmux_socket=$work/run/tmux.sock
  tmux_cmd() { timeout 10 tmux -S "$tmux_socket" "$@"; }
  # Waits up to 30 s for the pane to show the text.
  pane_shows() {
    for _ in $(seq 150); do
      tmux_cmd capture-pane -p -t crew 2> /dev/null | grep -qF -- "$1" && return 0
      sleep 0.2
    done
    echo "cups_e2e: CREWLIST does not show \"$1\"; the screen:" >&2
    tmux_cmd capture-pane -p -t crew >&2 || true
    return 1
  }
  "$crewdata" init "$work/place" > /dev/null
  first_job=$(sed -n 2p "$work/place/JOBLIST.INF" | cut -d'"' -f4)
  tmux_cmd -f /dev/null new-session -d -s crew -x 80 -y 25 \
    "cd '$work/place' && exec env TERM=tmux-256color LC_ALL=C.UTF-8 CUPS_SERVER='$socket' CREW_PRINTER='|$crewprint --lp -d $queue' '$crewlist'"
  if pane_shows 'SELECT FILE TO BE PRINTED'; then
    tmux_cmd send-keys -t crew j
    pane_shows 'Alphabetically' && tmux_cmd send-keys -t crew a
    pane_shows 'SELECT FILE TO BE PRINTED' && tmux_cmd send-keys -t crew q
    if wait_for_pdf; then
      before=$failed
      expect_texts 'CURRENT' 'JOB #' 'DESCRIPTION' "$first_job"
      [[ $failed -eq $before ]] && passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  else
    failed=$((failed + 1))
  fi
  tmux_cmd kill-server 2> /dev/null || true
  tmux_socket=
elif [[ "${CI:-}" == true ]]; then
  echo "cups_e2e: FAILED: CREWLIST, crewdata or tmux missing under CI: its report is not printed" >&2
  failed=$((failed + 1))
else
  echo "cups_e2e: SKIPPED (part 2): CREWLIST, crewdata or tmux missing: its report is not printed"
fi

echo "cups_e2e: $passed passed, $failed failed"
[[ $failed -eq 0 ]]