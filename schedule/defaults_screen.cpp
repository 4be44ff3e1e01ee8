#include "schedule/defaults_screen.h"

#include <utility>

#include "data/default_file.h"
#include "data/file_names.h"
#include "sample/sample.h"
#include "schedule/check_screen.h"
#include "schedule/edit_lock.h"
#include "schedule/save_check.h"
#include "schedule/save_merge.h"
#include "schedule/task_row.h"
#include "shell/escape.h"
#include "widgets/screen_text.h"
#include "widgets/text_field.h"

namespace crew {

namespace {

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
  for (const sample::SampleFile& f : sample::sample_files()) {
    if (f.name == kDefaultsName) {
      if (auto d = read_default_file(f.bytes, kDefaultsName)) return *d;
    }
  }
  return Defaults{};
}

}  // namespace

void defaults_screen(ScheduleState& st) {
  std::optional<EditLock> lock = EditLock::take(st, kDefaultsName);
  if (!lock) return;
  auto kept = read_kept_file(st.sh.files(), kDefaultsName);
  if (!kept) {
    st.tell("DEFAULT.INF cannot be read (" + kept.fault().error + ")", true);
    return;
  }
  st.reload_unless_read_as(*kept);
  const bool broken =
      !st.view.stops_of(DataFile::kDefaults).empty() || !st.view.crewset.defaults_read;
  Defaults start = st.view.crewset.defaults;
  bool read_whole = st.view.crewset.defaults_read;
  if (broken) {
    const std::string from = kept->bytes ? "The editor starts from the items as far as they "
                                           "were read; saving replaces DEFAULT.INF, the old one "
                                           "kept as DEFAULT.BAK."
                                         : "The editor starts from the sample's settings.";
    if (!findings_before_editing(st, DataFile::kDefaults, from)) return;
    if (!kept->bytes) start = sample_defaults();
    read_whole = false;
  }
  DefaultsScreen screen(st, std::move(*kept), DefaultsEdit(start, read_whole));
  screen.look_only(lock->look_only());
  screen.say(lock->notice(), false);
  screen.run();
}

DefaultsScreen::DefaultsScreen(ScheduleState& st, KeptFile file, DefaultsEdit edit)
    : st_(st),
      sh_(st.sh),
      file_(std::move(file)),
      edit_(std::move(edit)),
      list_(kListTop, Defaults::kItems) {
  list_.resize(Defaults::kItems);
}

void DefaultsScreen::draw_item(int n, bool cursor) {
  const int row = kListTop + n - 1;
  const std::string text = std::string(edit_.refusal(n).empty() ? " " : "!") +
                           right_in(std::to_string(n), 2) + "  " + fit(DefaultsEdit::label(n), 26) +
                           " " + fit(edit_.item(n), kValueWidth);
  draw_row(sh_, row, text, cursor);
  if (!edit_.refusal(n).empty()) put_text(sh_, row, 1, "!", 1, true);
  const std::string meaning = edit_.meaning(n);
  if (DefaultsEdit::is_colour(n) && !meaning.empty()) {
    // The colour shown as it would be: text and highlight on the background
    // being set, the background behind the text colour.
    const int bg = edit_.colour(2) >= 0 ? edit_.colour(2) : sh_.bgcolor;
    int fg = n == 2 ? (edit_.colour(1) >= 0 ? edit_.colour(1) : sh_.fgcolor) : edit_.colour(n);
    sh_.console().locate(row, kMeaningColumn - 1);
    sh_.console().set_colors(fg, bg);
    sh_.console().write(" " + meaning + " ");
    sh_.apply_colors();
  } else {
    put_text(sh_, row, kMeaningColumn, meaning, kLastColumn + 1 - kMeaningColumn);
  }
}

void DefaultsScreen::draw() {
  sh_.box("DEFAULT PARAMETERS");
  put_text(sh_, 4, 1,
           fit("    Item", kValueColumn - 1) + fit("Setting", kMeaningColumn - kValueColumn) +
               "What it means",
           kLastColumn);
  for (int n = 1; n <= Defaults::kItems; ++n) draw_item(n, n == cursor_item());
  for (int r = 15; r <= kMessageRow; ++r) sh_.eb(r);
  const std::vector<std::string> lines =
      wrap_text(DefaultsEdit::explanation(cursor_item()), kLastColumn, 4);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    put_text(sh_, kExplainTop + static_cast<int>(i), 1, lines[i], kLastColumn);
  }
  if (!edit_.refusal(cursor_item()).empty()) {
    put_text(sh_, kReasonRow, 1,
             "! Item " + std::to_string(cursor_item()) + ": " + edit_.refusal(cursor_item()),
             kLastColumn, true);
  }
  if (edit_.changed()) put_text(sh_, 15, 1, "changed, not saved", 18, true);
  const std::string& line = message_.empty() ? look_only_ : message_;
  if (!line.empty()) put_text(sh_, kMessageRow, 1, line, kLastColumn, true);
  const KeyName keys[] = {{"\x18\x19", "choose"},
                          {"Enter", "change"},
                          {"\x1b\x1a", "colour"},
                          {"s", "save"},
                          {"Esc", "back"}};
  key_row(sh_, keys);
}

void DefaultsScreen::say(std::string text, bool alert) {
  message_ = std::move(text);
  if (alert) sh_.errtune();
}

void DefaultsScreen::type_value(int n) {
  if (DefaultsEdit::is_switch(n)) {
    edit_.set(n, edit_.item(n) == "y" ? "n" : "y");
    return;
  }
  const int row = kListTop + n - 1;
  TextField field;
  field.row = row;
  field.column = kValueColumn;
  field.width = kValueWidth;
  if (DefaultsEdit::is_colour(n)) {
    field.max_length = 2;
    field.accepts = [](unsigned char ch) { return ch >= '0' && ch <= '9'; };
  } else {
    field.max_length = 255;
    field.accepts = [](unsigned char ch) { return ch != '"'; };
  }
  const std::string before = edit_.item(n);
  FieldResult r = edit_text(sh_, field, before, [&](const std::string& typed) {
    edit_.set(n, typed);
    draw_item(n, false);
    put_text(sh_, kReasonRow, 1, edit_.refusal(n).empty() ? "" : "! " + edit_.refusal(n),
             kLastColumn, true);
  });
  edit_.set(n, r.value);
  if (r.end == FieldEnd::kUp || r.end == FieldEnd::kBackTab) list_.set_cursor(list_.cursor() - 1);
  if (r.end == FieldEnd::kDown || r.end == FieldEnd::kTab) list_.set_cursor(list_.cursor() + 1);
}

void DefaultsScreen::step_colour(int n, int delta) {
  const int top = DefaultsEdit::highest_colour(n) + 1;
  const int now = edit_.colour(n) >= 0 ? edit_.colour(n) : 0;
  edit_.set(n, std::to_string(((now + delta) % top + top) % top));
}

void DefaultsScreen::save() {
  if (const int n = edit_.first_refused()) {
    list_.set_cursor(n - 1);
    say("Not saved: item " + std::to_string(n) + " cannot be used", true);
    return;
  }
  if (!edit_.changed()) {
    say("No changes to save", false);
    return;
  }
  const std::string bytes = default_file_bytes(edit_.defaults());
  const reading::Problems stops = new_stops(sh_.files(), kDefaultsName, bytes);
  if (!stops.empty()) {
    say("Not saved: " + screen_form(stops.front().text()), true);
    return;
  }
  const SaveResult r =
      save_kept_file(sh_.files(), file_, bytes, "default parameters edited in SCHEDULE");
  if (r.outcome == SaveOutcome::kChanged) {
    const Said said =
        offer_merge(sh_, r, file_, bytes, {},
                    [this](const std::string& merged, const std::optional<std::string>& now) {
                      auto items = read_default_file(merged, kDefaultsName);
                      auto saved = now ? read_default_file(*now, kDefaultsName)
                                       : DataResult<Defaults>(Defaults{});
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
  edit_.mark_saved();
  st_.reload();  // the new colours, sound and type-ahead at once
  say(r.message, false);
}

bool DefaultsScreen::handle(const ScreenKey& key) {
  message_.clear();
  const int n = cursor_item();
  if (list_.navigate(key)) return true;
  if (key.is_esc()) return !may_leave(sh_, edit_.changed(), kMessageRow);
  const bool changes = key.is_enter() || key.code == ' ' || key.is(KeyEvent::kLeft) ||
                       key.is(KeyEvent::kRight) || key.letter() == 's';
  if (changes && !look_only_.empty()) {
    say(look_only_, true);
    return true;
  }
  if (key.is_enter() || (key.code == ' ' && DefaultsEdit::is_switch(n))) {
    type_value(n);
    return true;
  }
  if ((key.is(KeyEvent::kLeft) || key.is(KeyEvent::kRight)) && DefaultsEdit::is_colour(n)) {
    step_colour(n, key.is(KeyEvent::kLeft) ? -1 : 1);
    return true;
  }
  if (key.letter() == 'm') {
    if (may_leave(sh_, edit_.changed(), kMessageRow)) throw MenuEscape{};
    return true;
  }
  if (key.letter() == 's') {
    save();
    return true;
  }
  sh_.errtune();
  return true;
}

void DefaultsScreen::run() {
  do {
    draw();
  } while (handle(read_command_key(sh_)));
}

}  // namespace crew
