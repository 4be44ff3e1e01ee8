/*
 * Carries an edit through its checks to the file, stopping at the first one that fails and saying
 * why on the message row. The costlier steps, making the bytes and checking the workplace with
 * them, come after those that need only the edit.
 */
#include "schedule/edit_save.h"

#include "schedule/problem_words.h"
#include "schedule/save_check.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

void refuse(ListScreen& screen, const Refusal& r) {
  screen.say(r.message, true);
  if (r.show) r.show();
}

}  // namespace

void save_edit(ListScreen& screen, Files& files, KeptFile& file, const EditSave& edit) {
  if (edit.refusal) {
    refuse(screen, *edit.refusal);
    return;
  }
  if (!edit.changed) {
    screen.say("No changes to save");
    return;
  }
  if (edit.file_refusal) {
    refuse(screen, *edit.file_refusal);
    return;
  }
  // Called without a test for empty, as mark_saved is below, so an edit that can get this far must
  // set both.
  const std::string bytes = edit.bytes();
  if (edit.check_workplace) {
    const reading::Problems found = new_problems(files, file.dos_name, bytes, edit.ours);
    if (!found.empty()) {
      const reading::Problem& first = found.front();
      refuse(screen, edit.refusal_for ? edit.refusal_for(first)
                                      : Refusal{"Not saved: " + problem_words(first), {}});
      return;
    }
  }
  const SaveResult r = save_kept_file(files, file, bytes, edit.cause);
  // Returns before mark_saved: the merged edit is shown but not yet written.
  if (r.outcome == SaveOutcome::kChanged && edit.take_merged) {
    const Said said = offer_merge(screen.shell(), r, file, bytes,
                                  edit.cause.fields.value_or(FieldTable{}), edit.take_merged);
    screen.say(said.line, said.alert);
    return;
  }
  if (r.saved()) edit.mark_saved();
  screen.say(r.message, !r.saved());
}

}  // namespace crew
