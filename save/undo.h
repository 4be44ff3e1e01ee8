#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/field_changes.h"
#include "data/merge.h"
#include "platform/files.h"
#include "save/save.h"

namespace crew {

// Undoing a change of the workplace's history, and bringing files back to an
// earlier state: each through the one save, as a new entry of the history.

struct UndoResult {
  // The save of the undo (its entry in `saved.entry`); not made when
  // `refused` holds anything or the entry cannot be undone.
  SaveResult saved;
  // The fields changed again since the entry, by name, with their values
  // then, before the entry, and now: the undo is refused for them.
  std::vector<MergeConflict> refused;
  // Why nothing was undone, when it was not: "entry 12 changed no data
  // file", "the history is damaged at line 9: ...", the refusal's line.
  std::string why;
  bool undone() const { return why.empty() && saved.saved(); }
};

// Puts back the old values of the fields that entry `seq` of the history
// beside `data_file` (any data file's name in the workplace's folder)
// changed, onto the file as it is now, as the change "undo of entry N". A
// field changed again since is refused by name and nothing is written; an
// entry past a damage of the history is never undone.
UndoResult undo_entry(Files& files, std::string_view data_file, std::int64_t seq);

// One file brought back to the state the history records as of an entry.
struct RestoreStep {
  DataFile file{};
  std::string dos_name;
  std::optional<std::string> now;    // the file as it is
  std::optional<std::string> then;   // as it was
  std::vector<FieldChange> changes;  // what the restore changes, field by field
};

// What bringing the workplace's files (or only `only`) back to the state
// after entry `seq` would change: a step for each file whose state then
// differs from its state now. Nothing is written.
Result<std::vector<RestoreStep>, std::string> restore_plan(Files& files, std::string_view data_file,
                                                           std::int64_t seq,
                                                           std::optional<DataFile> only);

// Carries out the steps, each through the one save as "restore as of entry
// N"; stops at the first that is not saved. The results, one a step.
std::vector<SaveResult> restore(Files& files, const std::vector<RestoreStep>& steps,
                                std::int64_t seq);

}  // namespace crew
