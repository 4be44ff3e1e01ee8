#pragma once

#include <memory>
#include <string>

#include "history/lock_file.h"
#include "shell/shell.h"

namespace crew {

// FORCE.INF's lock for the work-force entry: taken as the entry begins and
// held until it ends, so that SCHEDULE's editor and another CREWSET see who
// enters a work force.
struct EntryLock {
  std::unique_ptr<HeldLock> held;
  // Why the entry is for this CREWSET's runs only ("FORCE.INF is held by
  // Rick Roe (rroe) on OFFICE-2"): the user chose to go on without the lock;
  // empty when the entry may save.
  std::string runs_only;
  // A line for the entry's message row as it begins: a lock taken over and
  // its record; empty when there is none.
  std::string notice;
};

// Takes the lock of `dos_name` (FORCE.INF under CREWSET's name) for the
// entry. When another holds it, a screen says who and since when ("FORCE.INF
// is being edited by Jane Doe (jdoe) on OFFICE-2 since 14:05 (12 minutes)")
// and waits for "w" (the lock tried again, for a moment), "e" (the entry
// for this CREWSET's runs only, FORCE.INF untouched), "t" (the lock taken
// over once it has shown no sign of life for kQuietSeconds, after YES is
// typed) or "m" (the main menu). A lock file that cannot be made leaves the
// entry to the save, which says why it cannot save. A lock taken over is
// recorded in the history.
EntryLock take_entry_lock(Shell& sh, const std::string& dos_name);

}  // namespace crew
