/*
 * Lets the user edit the default parameters in a list and save them. `defaults_screen` takes the
 * lock, reads the file, shows its findings first if it cannot be loaded, and then runs the screen.
 * The screen keeps the file as it was read beside the edit, because the save needs both: the edit
 * for the new bytes, the kept file to notice a change made by someone else. Drawing takes its
 * values and refusals from the edit, so a changed item shows at the next draw.
 */
#include "schedule/defaults_screen.h"

#include <utility>

#include "data/default_file.h"
#include "data/file_names.h"
#include "sample/sample.h"
#include "schedule/check_screen.h"
#include "schedule/edit_lock.h"
#include "schedule/problem_words.h"
#include "schedule/save_check.h"
#include "schedule/save_merge.h"
#include "schedule/task_row.h"
#include "widgets/screen_text.h"
#include "widgets/text_field.h"

namespace crew {

namespace {

// The rows fit together: ten items in rows 5 to 14, the unsaved mark in 15, up to four lines of
// explanation in 17 to 20, the reason in 22 and messages in 24. Moving one means checking the
// others.
constexpr int kListTop = 5;
constexpr int kValueColumn = 33;
constexpr int kValueWidth = 20;
constexpr int kMeaningColumn = 55;
constexpr int kExplainTop = 17;
constexpr int kReasonRow = 22;
constexpr int kMessageRow = 24;
// DEFAULT.INF where the programs read it.
const std::string kDefaultsName = workplace_file_name(DataFile::kDefaults, Defaults{});

// The sample's settings, for a workplace without DEFAULT.INF.
Defaults sample_defaults() {
  // Falls back to an empty table when the sample has no such file or its bytes cannot be read.
  for (const sample::SampleFile& f : sample::sample_files()) {
    if (f.name == kDefaultsName) {
      if (auto d = read_default_file(f.bytes, kDefaultsName)) return *d;
    }
  }
  return Defaults{};
}

}  // namespace

void defaults_screen(ScheduleState& st) {
  // Taken before the file is read and held until this function returns, so it spans the whole
  // edit.
  std::optional<EditLock> lock = EditLock::take(st, kDefaultsName);
  if (!lock) return;
  auto kept = read_kept_file(st.sh.files(), kDefaultsName);
  if (!kept) {
    st.tell("DEFAULT.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  // Has to come before the lines below, which take the items from st.view while the save works
  // from `kept`: both should stem from the same bytes.
  st.reload_unless_read_as(*kept);
  const bool broken =
      !st.view.stops_of(DataFile::kDefaults).empty() || !st.view.crewset.defaults_read;
  Defaults start = st.view.crewset.defaults;
  bool read_whole = st.view.crewset.defaults_read;
  if (broken) {
    const std::string from =
        kept->bytes ? "The editor starts from the items read; a save keeps the old file as " +
                          backup_name(kDefaultsName)
                    : "The editor starts from the sample's settings.";
    if (!findings_before_editing(st, DataFile::kDefaults, from)) return;
    if (!kept->bytes) start = sample_defaults();
    // Makes the edit count as changed from the start, so that the starting items can be saved
    // without touching one.
    read_whole = false;
  }
  DefaultsScreen screen(st, std::move(*kept), DefaultsEdit(start, read_whole));
  screen.look_only(lock->look_only());
  screen.say(lock->notice(), false);
  screen.run();
}

DefaultsScreen::DefaultsScreen(ScheduleState& st, KeptFile file, DefaultsEdit edit)
    : ListScreen(st.sh, kListTop, Defaults::kItems),
      st_(st),
      file_(std::move(file)),
      edit_(std::move(edit)) {
  list().resize(Defaults::kItems);
  // The arrows up and down named; PgUp, PgDn, Home and End taken as well.
  std::vector<Key> choose = cursor_keys();
  for (std::size_t k = 2; k < choose.size(); ++k) choose[k] = choose[k].unnamed();
  set_commands({
      {std::move(choose), "choose", [this](const ScreenKey& key) { return list().navigate(key); }},
      changing({{Key::enter(), Key::character(' ').unnamed()},
                "change",
                [this](const ScreenKey& key) { return change(key); }}),
      changing({{Key::named(KeyEvent::kLeft), Key::named(KeyEvent::kRight)},
                "colour",
                [this](const ScreenKey& key) { return step_colour(key); }}),
      changing({{Key::letter('s')}, "save", acts([this] { save(); })}),
  });
}

void DefaultsScreen::draw_item(int n, bool cursor) {
  const int row = kListTop + n - 1;
  // The parts before the value take 1 + 2 + 2 + 26 + 1 = 32 characters, which puts it at
  // kValueColumn, 33, where `type_value` opens its field.
  const std::string text = std::string(edit_.refusal(n).empty() ? " " : "!") +
                           right_in(std::to_string(n), 2) + "  " + fit(DefaultsEdit::label(n), 26) +
                           " " + fit(edit_.item(n), kValueWidth);
  draw_row(sh(), row, text, cursor);
  if (!edit_.refusal(n).empty()) put_text(sh(), row, 1, "!", 1, true);
  const std::string meaning = edit_.meaning(n);
  if (DefaultsEdit::is_colour(n) && !meaning.empty()) {
    // The colour shown as it would be: text and highlight on the background
    // being set, the background behind the text colour.
    const int bg = edit_.colour(2) >= 0 ? edit_.colour(2) : sh().bgcolor;
    int fg = n == 2 ? (edit_.colour(1) >= 0 ? edit_.colour(1) : sh().fgcolor) : edit_.colour(n);
    // One column to the left, because a blank is written on either side of the name; the name
    // itself starts at kMeaningColumn like the other meanings.
    sh().console().locate(row, kMeaningColumn - 1);
    sh().console().set_colors(fg, bg);
    sh().console().write(" " + meaning + " ");
    sh().apply_colors();
  } else {
    put_text(sh(), row, kMeaningColumn, meaning, kLastColumn + 1 - kMeaningColumn);
  }
}

void DefaultsScreen::draw_content() {
  sh().box("DEFAULT PARAMETERS");
  put_text(sh(), 4, 1,
           fit("    Item", kValueColumn - 1) + fit("Setting", kMeaningColumn - kValueColumn) +
               "What it means",
           kLastColumn);
  for (int n = 1; n <= Defaults::kItems; ++n) draw_item(n, n == cursor_item());
  // Must run before the texts below are put into these rows. It stops short of the message row.
  for (int r = 15; r < kMessageRow; ++r) sh().eb(r);
  const std::vector<std::string> lines =
      wrap_text(DefaultsEdit::explanation(cursor_item()), kLastColumn, 4);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    put_text(sh(), kExplainTop + static_cast<int>(i), 1, lines[i], kLastColumn);
  }
  if (!edit_.refusal(cursor_item()).empty()) {
    put_text(sh(), kReasonRow, 1,
             "! Item " + std::to_string(cursor_item()) + ": " + edit_.refusal(cursor_item()),
             kLastColumn, true);
  }
  if (edit_.changed()) put_text(sh(), 15, 1, "changed, not saved", 18, true);
}

// Returns false when the key changed nothing. A blank is turned away on items other than switches,
// where Enter opens a field to type in.
bool DefaultsScreen::change(const ScreenKey& key) {
  const int n = cursor_item();
  if (key.code == ' ' && !DefaultsEdit::is_switch(n)) {
    say("A blank switches sound and type-ahead; Enter changes item " + std::to_string(n));
    return false;
  }
  type_value(n);
  return true;
}

void DefaultsScreen::type_value(int n) {
  if (DefaultsEdit::is_switch(n)) {
    // Any value other than "y" becomes "y", so one press also mends a switch holding something
    // odd.
    edit_.set(n, edit_.item(n) == "y" ? "n" : "y");
    return;
  }
  const int row = kListTop + n - 1;
  TextField field;
  field.row = row;
  field.column = kValueColumn;
  field.width = kValueWidth;
  field.name = DefaultsEdit::label(n);
  field.fresh = true;
  field.message_row = kMessageRow;
  if (DefaultsEdit::is_colour(n)) {
    // Two digits still allow 32 to 99, so the range is left to `refusal`.
    field.max_length = 2;
    field.accepts = [](unsigned char ch) { return ch >= '0' && ch <= '9'; };
    field.takes = "a colour's number: digits";
  } else {
    field.max_length = 255;
    field.accepts = [](unsigned char ch) { return ch != '"'; };
    field.takes = "any character but the double quote";
  }
  // A copy, since `item` returns a reference into the edit and the function below overwrites that
  // item while the user types.
  const std::string before = edit_.item(n);
  FieldResult r = edit_text(sh(), field, before, [&](const std::string& typed) {
    edit_.set(n, typed);
    draw_item(n, false);
    put_text(sh(), kReasonRow, 1, edit_.refusal(n).empty() ? "" : "! " + edit_.refusal(n),
             kLastColumn, true);
    sh().eb(kMessageRow);
  });
  // The value the field ends with replaces whatever the typing last put into the edit.
  edit_.set(n, r.value);
  if (r.end == FieldEnd::kUp || r.end == FieldEnd::kBackTab) list().set_cursor(list().cursor() - 1);
  if (r.end == FieldEnd::kDown || r.end == FieldEnd::kTab) list().set_cursor(list().cursor() + 1);
}

bool DefaultsScreen::step_colour(const ScreenKey& key) {
  const int n = cursor_item();
  if (!DefaultsEdit::is_colour(n)) {
    say("The arrows left and right step the colours, items 1 to 3");
    return false;
  }
  const int delta = key.is(KeyEvent::kLeft) ? -1 : 1;
  const int top = DefaultsEdit::highest_colour(n) + 1;
  // A colour that cannot be used counts as 0, so the right arrow turns it into 1.
  const int now = edit_.colour(n) >= 0 ? edit_.colour(n) : 0;
  // Wraps at both ends. Left from 0 on the background: -1 % 8 is -1, plus 8 is 7. Right from 31 on
  // the text: 32 % 32 is 0.
  edit_.set(n, std::to_string(((now + delta) % top + top) % top));
  return true;
}

// Each check that fails returns before anything is written, and the edit stays as it was, so the
// user can correct it and press s again.
void DefaultsScreen::save() {
  if (const int n = edit_.first_refused()) {
    // Items count from 1, the list's cursor from 0.
    list().set_cursor(n - 1);
    say("Not saved: item " + std::to_string(n) + " cannot be used", true);
    return;
  }
  if (!edit_.changed()) {
    say("No changes to save");
    return;
  }
  const std::string bytes = default_file_bytes(edit_.defaults());
  // Tries the new bytes against the check before the write; the first finding is the one shown.
  const reading::Problems stops = new_stops(sh().files(), kDefaultsName, bytes);
  if (!stops.empty()) {
    say("Not saved: " + problem_words(stops.front()), true);
    return;
  }
  const SaveResult r =
      save_kept_file(sh().files(), file_, bytes, "default parameters edited in SCHEDULE");
  if (r.outcome == SaveOutcome::kChanged) {
    // The merged items go into the edit, with the file as it is now as their base. This branch
    // returns without `mark_saved`, so items that differ from that file still count as unsaved.
    const Said said =
        offer_merge(sh(), r, file_, bytes, {},
                    [this](const std::string& merged, const std::optional<std::string>& now) {
                      auto items = read_default_file(merged, kDefaultsName);
                      auto saved = now ? read_default_file(*now, kDefaultsName)
                                       : DataResult<Defaults>(Defaults{});
                      // Both tables must be readable before the edit is touched; on false it is
                      // unchanged.
                      if (!items || !saved) return false;
                      edit_.rebase(*saved, *items);
                      return true;
                    });
    say(said.line, said.alert);
    return;
  }
  if (!r.saved()) {
    say(r.message, true);
    return;
  }
  // Reached after a successful save alone; any earlier, a failed write would leave the edit
  // looking saved.
  edit_.mark_saved();
  st_.reload();  // the new colours, sound and type-ahead at once
  say(r.message);
}

}  // namespace crew
