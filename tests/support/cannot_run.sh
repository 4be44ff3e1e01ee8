# Sourced by the test scripts: `cannot_run NAME WHY` ends a script that
# cannot run here (a tool that is not installed, no root). Under CI (CI=true),
# which installs everything the tests need (.ci/run), that is a failure,
# status 1; elsewhere the script is skipped, status 77, and says why, so that
# the user knows what to install.
cannot_run() {
  local name=$1
  shift
  if [[ ${CI:-} == true ]]; then
    echo "$name: FAILED: $*; under CI every test runs (.ci/run installs what they need)" >&2
    exit 1
  fi
  echo "$name: SKIPPED: $*"
  exit 77
}
