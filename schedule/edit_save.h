#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "reading/problem.h"
#include "save/save.h"
#include "schedule/save_merge.h"
#include "widgets/list_screen.h"

namespace crew {

// What keeps an edit from being saved: the line for the message row, and
// how the screen shows where the fault is (the record's form, which takes
// the line from the message row; the cursor put on the row). `show` may be
// empty when the line says it all.
struct Refusal {
  std::string message;
  std::function<void()> show;
};

// An editing screen's part in its save: what it saves, and what it refuses
// of its own. Every member has its default, so that a screen names only the
// parts it has.
struct EditSave {
  // The edit's own refusal, looked at before anything else: the first row
  // that cannot be saved as it stands.
  std::optional<Refusal> refusal = std::nullopt;
  // Whether the edit differs from the file as it was read, or is one that
  // must be written anew.
  bool changed = false;
  // Makes the file's new bytes; asked only once the edit's own refusal and
  // the changes are looked at.
  std::function<std::string()> bytes = nullptr;
  // The new file refused as a whole (more employees than the programs sort),
  // looked at once there are changes.
  std::optional<Refusal> file_refusal = std::nullopt;
  // Whether the workplace is checked with the new bytes in place of the
  // file. The work force answers only to its own rows, which carry what
  // CREWSET's run refuses.
  bool check_workplace = true;
  // Which of the workplace's new problems the edit answers for (as
  // new_problems takes it); every one when empty.
  std::function<bool(const reading::Problem&)> ours = nullptr;
  // The refusal for the first new problem; "Not saved: " and the problem
  // when empty.
  std::function<Refusal(const reading::Problem&)> refusal_for = nullptr;
  // Marks the edit saved, once the file is written.
  std::function<void()> mark_saved = nullptr;
  // What the workplace's history says of the change.
  SaveCause cause = SaveCause("edited in SCHEDULE");
  // Makes the editor show the edit put onto the file as it now is, when a
  // save finds that another program changed it (save_merge.h); nullptr: the
  // refusal alone.
  TakeMerged take_merged = nullptr;
};

// Saves an edit as every editing screen of SCHEDULE does, in this order, and
// says on the screen's message row what came of it: the edit's own refusal;
// "No changes to save" when nothing changed; the refusal of the file as a
// whole; the first problem that the workplace would newly have with the new
// bytes (new_problems); then the file saved (save_kept_file), the edit
// marked saved when it was, and save_kept_file's line, with the error tune
// when nothing was saved. A refusal sounds the error tune, its line on the
// message row, and then shows where it is. A save refused because another
// program changed the file offers to put the edit onto the file as it now
// is (offer_merge), which the editor then shows, not saved.
void save_edit(ListScreen& screen, Files& files, KeptFile& file, const EditSave& edit);

}  // namespace crew
