#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/field_table.h"
#include "data/merge.h"
#include "platform/files.h"
#include "platform/kept_file.h"
#include "save/save.h"
#include "shell/shell.h"

namespace crew {

// An edit's changes put onto its data file as it now is, when another
// program changed the file since the editor read it (a save refused for it,
// an undo made from the history screen): field by field, every field only
// the edit changed taking the edit's value, every field both changed
// keeping the other's value and named, so that the user types again only
// those. Nothing is written: the editor shows the file so merged, as
// changes not saved, until the user saves.

// Makes the editor show `merged` as its changes onto `now`, the file as it
// now is (what counts as no change); false, the editor as it was, when it
// cannot read them.
using TakeMerged =
    std::function<bool(const std::string& merged, const std::optional<std::string>& now)>;

// A line for an editor's message row, with the error tune or without.
struct Said {
  std::string line;
  bool alert = false;
};

// What putting an edit onto the file as it now is came to.
struct Onto {
  bool taken = false;                    // the editor shows the merge
  std::vector<MergeConflict> conflicts;  // both changed: the other's value kept
  std::string line;                      // for the message row
};

// Puts `ours` (the file as the edit would write it; nullopt when the edit
// holds no change) onto the file as it now is: merge_changes with
// kKeepTheirs of the bytes `file` holds (those the editor read), ours and the
// file read again; `fields` lays out EMPLFILE.INF. When taken, `file` is the
// file as it now is, which the next save checks against.
Onto put_onto_file_now(Files& files, KeptFile& file, const std::optional<std::string>& ours,
                       const FieldTable& fields, const TakeMerged& take);

// Shows the fields that both changes changed, each with its value before,
// the user's and the other's (which it keeps), until Esc; "m" asks first,
// since the edit is not saved.
void show_conflicts(Shell& sh, const std::string& file,
                    const std::vector<MergeConflict>& conflicts);

// The edit put onto the file as it now is (put_onto_file_now), the fields
// both changed shown (show_conflicts): for an editor whose file an undo
// from the history screen changed, and after offer_merge's "y". What to say
// on the message row then.
Said follow_file_now(Shell& sh, KeptFile& file, const std::optional<std::string>& ours,
                     const FieldTable& fields, const TakeMerged& take);

// After a save refused because the file changed underneath (`refused`,
// SaveOutcome::kChanged): its line, and the question whether to put the
// changes onto the file as it now is (rows 23 and 24); on "y" the changes
// are put so (put_onto_file_now), the fields both changed shown
// (show_conflicts). What to say on the message row then.
Said offer_merge(Shell& sh, const SaveResult& refused, KeptFile& file, const std::string& ours,
                 const FieldTable& fields, const TakeMerged& take);

}  // namespace crew
