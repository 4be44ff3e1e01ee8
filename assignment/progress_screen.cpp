/*
 * Keeps the progress display of a scheduling run cheap by noting texts instead of writing each one
 * at once. The scan reports employees, jobs, shifts and filled positions; each report is noted
 * with a running order number, and compose writes the notes that still matter once a frame is due
 * or the run ends. draw must come first, as it paints the fixed words and empties the notes. The
 * result on the screen has to equal what writing every text in turn would have left, including
 * remnants of longer texts and the cursor position.
 */
#include "assignment/progress_screen.h"

#include <algorithm>
#include <string_view>

#include "assignment/scheduling_tables.h"
#include "shell/formulas.h"

namespace crew {

namespace {

constexpr int kRemainingRow = 10;
constexpr int kRemainingColumn = 22;
constexpr std::string_view kWords = "JOBS REMAIN TO BE FILLED ";
constexpr int kProgressRow = 14;
constexpr int kSeniorityColumn = 29;
// A job number of three digits takes five columns with its sign position and blank, 35 to 39, and
// so ends just before the shift column.
constexpr int kJobColumn = 35;
constexpr int kShiftColumn = 40;

// The number texts of the job and shift numbers, made once, as the progress
// row shows one for every job and shift tried.
const std::string& small_number_text(int n) {
  static const std::array<std::string, SchedulingTables::kMaxJob + 1> texts = [] {
    std::array<std::string, SchedulingTables::kMaxJob + 1> t;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = number_text(static_cast<long long>(i));
    return t;
  }();
  return texts[static_cast<std::size_t>(n)];
}

bool small(int n) { return n >= 0 && n <= SchedulingTables::kMaxJob; }

// The count of remaining jobs can exceed the range of the prepared texts, so a larger number is
// made afresh rather than looked up.
std::string number_of(int n) { return small(n) ? small_number_text(n) : number_text(n); }

// The length of number_text(n): the sign position, the digits, a blank.
std::size_t number_length(int n) { return ScanNumbers::digits(n) + 2; }

}  // namespace

void ProgressScreen::draw(int remaining) {
  Console& con = sh_.console();
  con.clear();
  // The screen has just been cleared, so notes from before must not be composed onto it, and the
  // words have to be written again.
  words_after_ = 0;
  noted_ = {};
  shown_.clear();
  until_question_ = 0;
  write_remaining(remaining, true);
  con.locate(12, 33);
  sh_.set_foreground(sh_.hicolor);
  con.write("SCANNING:");
  sh_.set_foreground(sh_.fgcolor);
  con.locate(13, 30);
  con.write("SNRTY JOB SHIFT");
  sh_.eb(kProgressRow);
}

// The words start right behind the number, so they move when its length changes. From 10 to 9 the
// number shrinks from four columns to three and the words start at column 25 instead of 26; their
// final blank then covers the old last letter.
void ProgressScreen::remaining_line(int remaining) {
  const std::size_t length = number_length(remaining);
  const bool words = length != words_after_;
  words_after_ = length;
  // When the words follow, writing them places the cursor, so the number is noted with a cursor
  // move only when they stay. A number too long to note is written directly, after the pending
  // notes to keep the order.
  if (!note(kRemaining, length, remaining, !words) || (words && !note(kWordsText, length, 0))) {
    compose();
    write_remaining(remaining, words);
    return;
  }
  if (due_) compose();
}

void ProgressScreen::write_remaining(int remaining, bool words) {
  Console& con = sh_.console();
  const std::string number = number_of(remaining);
  con.locate(kRemainingRow, kRemainingColumn);
  sh_.set_foreground(sh_.hicolor);
  con.write(number);
  sh_.set_foreground(sh_.fgcolor);
  // Behind a number as long as the last one the words are already there: the
  // cursor goes where writing them would leave it.
  if (!words) {
    con.locate(kRemainingRow, kRemainingColumn + static_cast<int>(number.size() + kWords.size()));
    return;
  }
  con.write(kWords);
  words_after_ = number.size();
}

void ProgressScreen::taken_up(std::int16_t, const EmployeeRecord& r, const Route&) {
  // The console is asked only once per kEmployeesPerQuestion employees. The answer holds until the
  // next question, so while it is true every report is composed at once.
  if (until_question_ == 0) {
    due_ = sh_.console().frame_due();
    until_question_ = kEmployeesPerQuestion;
  }
  --until_question_;
  const std::size_t length = r.seniority.size();
  // The seniority noted is one text: one of another width is composed first.
  if (length != seniority_.size() &&
      noted_[kSeniority][std::min(seniority_.size(), kLongest)].order != 0) {
    compose();
  }
  seniority_.assign(r.seniority);
  if (!note(kSeniority, length, 0)) {
    compose();
    sh_.console().locate(kProgressRow, kSeniorityColumn);
    sh_.console().write(r.seniority);
    return;
  }
  if (due_) compose();
}

void ProgressScreen::job_shown(int j) {
  shown_.show(ScanNumbers::kJob, j);
  if (due_) compose();
}

void ProgressScreen::shift_shown(int s) {
  shown_.show(ScanNumbers::kShift, s);
  if (due_) compose();
}

void ProgressScreen::placed(std::int16_t, int, int, int, int remaining) {
  remaining_line(remaining);
}

// Writes what is still pending, so that the final state shows even if no frame was due.
void ProgressScreen::run_ended() { compose(); }

// Replaces an earlier note of the same kind and length and takes a new place in the order. False
// means the text is too long for a slot and the caller must write it itself.
bool ProgressScreen::note(Kind kind, std::size_t length, int value, bool then_locate) {
  if (length > kLongest) return false;
  Noted& n = noted_[kind][length];
  n.order = shown_.next_order();
  n.value = value;
  n.then_locate = then_locate;
  return true;
}

void ProgressScreen::compose() {
  if (!shown_.any()) return;
  // A text is covered by the next one of its kind and length, which writes
  // the same cells: the last of each, written in the order they came, leave
  // the screen as all of them would have.
  struct Text {
    std::uint32_t order;
    Kind kind;
    std::size_t length;
  };
  // Room for one text per kind and length, the most that can be pending at once.
  std::array<Text, kKinds*(kLongest + 1) + ScanNumbers::kKinds*(ScanNumbers::kMostDigits + 1)>
      texts;
  std::size_t count = 0;
  for (int k = 0; k < kKinds; ++k) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
      const Noted& n = noted_[static_cast<std::size_t>(k)][length];
      if (n.order != 0) texts[count++] = Text{n.order, static_cast<Kind>(k), length};
    }
  }
  for (const auto& [number, kind] :
       {std::pair{ScanNumbers::kJob, kJob}, std::pair{ScanNumbers::kShift, kShift}}) {
    for (std::size_t d = 1; d <= ScanNumbers::kMostDigits; ++d) {
      const ScanNumbers::Last& l = shown_.last(number, d);
      if (l.order != 0) texts[count++] = Text{l.order, kind, d};
    }
  }
  // Order matters between lengths: job 100 followed by job 7 leaves the last 0 standing in column
  // 38, while the reverse order shows 100 in full.
  std::sort(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(count),
            [](const Text& a, const Text& b) { return a.order < b.order; });
  for (std::size_t i = 0; i < count; ++i) {
    const Text& t = texts[i];
    if (t.kind == kJob || t.kind == kShift) {
      const ScanNumbers::Kind number = t.kind == kJob ? ScanNumbers::kJob : ScanNumbers::kShift;
      write(t.kind, 0, shown_.last(number, t.length).value, false);
    } else {
      Noted& n = noted_.at(t.kind).at(t.length);
      write(t.kind, t.length, n.value, n.then_locate);
      n = Noted{};
    }
  }
  // Cleared only after the loop, which still reads the job and shift values from it.
  shown_.clear();
}

void ProgressScreen::write(Kind kind, std::size_t length, int value, bool then_locate) {
  Console& con = sh_.console();
  switch (kind) {
    case kSeniority:
      con.locate(kProgressRow, kSeniorityColumn);
      con.write(seniority_);
      break;
    case kJob:
      con.locate(kProgressRow, kJobColumn);
      con.write(number_of(value));
      break;
    case kShift:
      con.locate(kProgressRow, kShiftColumn);
      con.write(number_of(value));
      break;
    case kRemaining:
      con.locate(kRemainingRow, kRemainingColumn);
      sh_.set_foreground(sh_.hicolor);
      con.write(number_of(value));
      sh_.set_foreground(sh_.fgcolor);
      if (then_locate) {
        // For a number of one digit this is column 22 + 3 + 25 = 50, just behind the words.
        con.locate(kRemainingRow, kRemainingColumn + static_cast<int>(length + kWords.size()));
      }
      break;
    case kWordsText:
      con.locate(kRemainingRow, kRemainingColumn + static_cast<int>(length));
      con.write(kWords);
      break;
    case kKinds:
      break;
  }
}

}  // namespace crew
