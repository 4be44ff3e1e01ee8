/*
 * Carries an editor's unsaved changes over to a data file that has changed since it was read, by a
 * three-way merge of the bytes first read, the edit and the file read again. The offer after a
 * refused save leads, on yes, into the same path that an undo takes: merge, let the editor take
 * the result, then list the fields changed on both sides. The kept file is the state they share:
 * it is the base of the merge, and is replaced only once the editor has taken the result.
 */
#include "schedule/save_merge.h"

#include "data/file_names.h"
#include "widgets/list_screen.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr int kQuestionRow = 24;
constexpr int kRefusedRow = 23;

// The fields both changes changed, one a row: the record, the field, its
// value before, the user's, and the other's, which the file keeps; the row
// under the cursor in full below the list.
class ConflictScreen : public ListScreen {
 public:
  // The list fills rows 6 to 19; the row under the cursor is spelled out from row 21, in two lines
  // at most.
  static constexpr int kTop = 6;
  static constexpr int kRows = 14;

  ConflictScreen(Shell& sh, std::string file, const std::vector<MergeConflict>& conflicts)
      : ListScreen(sh, kTop, kRows, Leaving::kKeepsChanges),
        file_(std::move(file)),
        conflicts_(conflicts) {
    list().resize(static_cast<int>(conflicts_.size()));
    set_commands({cursor_command("move")});
  }

 private:
  void draw_content() override {
    sh().box("CHANGED BY BOTH");
    put_text(
        sh(), 4, 1,
        screen_form(
            "Another program changed " + counted(conflicts_.size(), "field") + " of " + file_ +
            " too: " + (conflicts_.size() == 1 ? "its value is kept." : "their values are kept.")),
        kLastColumn);
    put_text(sh(), 5, 1, " Record          Field          Before       Yours        Kept",
             kLastColumn);
    // Each width plus one space matches the headings above: the columns start at 2, 18, 33, 46 and
    // 59.
    list().draw(sh(), [this](int i) {
      const MergeConflict& c = conflicts_.at(static_cast<std::size_t>(i));
      return screen_form(" " + fit_utf8(c.key, 15) + " " + fit_utf8(c.field, 14) + " " +
                         fit_utf8(c.base, 12) + " " + fit_utf8(c.ours, 12) + " " +
                         fit_utf8(c.theirs, 12));
    });
    for (int r = kTop + kRows; r < kMessageRow; ++r) sh().eb(r);
    // With no conflicts there is no row under the cursor, and at() would throw.
    if (!conflicts_.empty()) {
      const MergeConflict& c = conflicts_.at(static_cast<std::size_t>(list().cursor()));
      const std::vector<std::string> lines =
          wrap_text(screen_form(c.key + ", " + c.field + ": before \"" + c.base + "\", yours \"" +
                                c.ours + "\", kept \"" + c.theirs + "\""),
                    kLastColumn, 2);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        put_text(sh(), kTop + kRows + 1 + static_cast<int>(i), 1, lines[i], kLastColumn);
      }
    }
    put_text(sh(), kMessageRow - 1, 1, "Type yours again in the editor where they should stand.",
             kLastColumn);
  }
  // The edit is not saved: "m" asks before it is lost.
  bool unsaved() const override { return true; }

  // UTF-8 text cut or padded to `width` characters.
  static std::string fit_utf8(const std::string& text, int width) {
    std::string out;
    int n = 0;
    for (std::size_t i = 0; i < text.size() && n < width; ++i) {
      out += text[i];
      // A character counts once its last byte is copied, that is when the next byte is not a
      // continuation byte (10xxxxxx), so the cut never splits one. For C3 A9 and width 1, n stays
      // 0 after C3 and becomes 1 after A9.
      if (i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) ++n;
    }
    return out + std::string(static_cast<std::size_t>(width - n), ' ');
  }

  std::string file_;
  // A reference, not a copy: the caller's vector must outlive the screen.
  const std::vector<MergeConflict>& conflicts_;
};

}  // namespace

Onto put_onto_file_now(Files& files, KeptFile& file, const std::optional<std::string>& ours,
                       const FieldTable& fields, const TakeMerged& take) {
  Onto onto;
  const std::string name = own_name(file.dos_name);
  auto now = read_kept_file(files, file.dos_name);
  if (!now) {
    onto.line = name + " cannot be read (" + now.fault().error + "): your changes stay here";
    return onto;
  }
  const std::optional<DataFile> which = data_file_named(name);
  if (!which) return onto;
  // Without an edit the base stands in for it, so only the other program's changes count.
  const Merge m = merge_changes(*which, file.bytes, ours ? ours : file.bytes, now->bytes, fields,
                                OnConflict::kKeepTheirs);
  // `take` is called only when the merge gave bytes. On either failure `file` still holds the
  // bytes the editor read, so a later try merges from the same base.
  if (!m.bytes || !take(*m.bytes, now->bytes)) {
    onto.line =
        "Your changes cannot be put onto " + name + " as it is now: they stay here, not saved";
    return onto;
  }
  // Must follow `take`, which is still given now->bytes; `now` is not to be used after the move.
  file = std::move(*now);
  onto.taken = true;
  onto.conflicts = m.conflicts;
  if (!ours) {
    onto.line = "The editor shows " + name + " as it is now";
  } else if (*m.bytes == file.bytes && m.conflicts.empty()) {
    // `file` is already the file as it now is, so equal bytes mean that nothing is left to save.
    // Compared before the move, they would be measured against the old base.
    onto.line = name + " as it is now holds your changes already";
  } else if (m.conflicts.empty()) {
    onto.line = "Your changes are put onto " + name + " as it is now: s saves them";
  } else {
    onto.line = "Put onto " + name + " as it is now, but for " +
                counted(m.conflicts.size(), "field") + " changed by both: s saves";
  }
  return onto;
}

void show_conflicts(Shell& sh, const std::string& file,
                    const std::vector<MergeConflict>& conflicts) {
  ConflictScreen screen(sh, file, conflicts);
  screen.run();
}

Said follow_file_now(Shell& sh, KeptFile& file, const std::optional<std::string>& ours,
                     const FieldTable& fields, const TakeMerged& take) {
  const Onto onto = put_onto_file_now(sh.files(), file, ours, fields, take);
  // Conflicts are filled in only after the editor took the merge, so a refused one shows no list
  // and sounds the alert instead.
  if (!onto.conflicts.empty()) show_conflicts(sh, own_name(file.dos_name), onto.conflicts);
  return {onto.line, !onto.taken};
}

Said offer_merge(Shell& sh, const SaveResult& refused, KeptFile& file, const std::string& ours,
                 const FieldTable& fields, const TakeMerged& take) {
  show_message(sh, kRefusedRow, refused.message, true);
  if (!ask_yes_no(sh, kQuestionRow, "Put your changes onto the file as it is now")) {
    return {"Nothing was saved: your changes stay here, not saved", false};
  }
  return follow_file_now(sh, file, ours, fields, take);
}

}  // namespace crew
