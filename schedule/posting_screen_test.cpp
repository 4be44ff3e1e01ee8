// SCHEDULE's "b": the run of the data as they are posted, its roster
// printed, and the next "r" comparing with it.

#include "schedule/posting_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "explain/placements.h"
#include "history/entry.h"
#include "platform/fake/fakes.h"
#include "platform/fake/screen_recorder.h"
#include "schedule/schedule.h"
#include "tests/support/screen_match.h"
#include "tests/support/workplace_files.h"

namespace crew {
namespace {

// The entries of the history that are runs posted.
std::vector<HistoryEntry> runs_posted(const TempDir& dir) {
  // A log that cannot be read counts as empty text, so the loop meets no line and the result is
  // empty, which is what the cases without a posting look for.
  std::vector<HistoryEntry> runs;
  std::istringstream log(dir.read("HISTORY/LOG.JSONL").value_or(""));
  for (std::string line; std::getline(log, line);) {
    // A line that does not parse is passed over like an entry with another cause, so the size of
    // the result counts the postings alone.
    const std::optional<ParsedEntry> e = parse_entry_line(line);
    if (e && e->entry.cause == "run posted") runs.push_back(e->entry);
  }
  return runs;
}

// Spaces go from both ends, so a centred or indented text compares equal to its words; a blank row
// gives "".
std::string trimmed_row(const Screen& s, int r) {
  std::string t = s.row_text(r);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t;
}

// The message row, with the row above it when the message takes two.
std::string message(const Screen& s) {
  // Row 23 belongs to the message only when its first cell has the attribute of row 24 and its
  // text is longer than 60 characters. The two rows are then joined with one space, so a text
  // broken between them can be searched whole.
  const std::string above = trimmed_row(s, 23);
  const bool two = s.cell(23, 1).attr == s.cell(24, 1).attr && above.size() > 60;
  return (two ? above + " " : "") + trimmed_row(s, 24);
}

// The order of the members matters: the devices are built on the folder's path and the recorder on
// the devices' keys, so each must come after what it uses.
struct Posted {
  TempDir dir;
  FakeDevices fake{dir.path()};
  ScreenRecorder recorder{fake.keys};
  explicit Posted(const WorkplaceFiles& w) {
    w.write_to(dir);
    fake.use(recorder);
  }
  // All keys are typed beforehand. SCHEDULE is not told to quit: it ends by ScriptExhausted when
  // it asks for a key after the last one, which leaves the screen it was waiting on for the test
  // to read.
  void run(const std::string& keys) {
    fake.keys.type(keys);
    recorder.script_done();
    EXPECT_THROW(run_schedule(fake.devices()), ScriptExhausted);
  }
};

TEST(PostingScreen, BPostsTheRunPrintsItsRosterAndTheNextRComparesWithIt) {
  Posted p(four_employees_on_days());
  p.fake.printer.where = "PRINTOUT/19870307-140533-001.pdf";
  // b, the two questions, the confirmation; then r, the same answers, and
  // a search for the summary of the changes.
  p.run(
      "bnny"
      "ry/Nothing changed\r");

  // Keys count from 0: "b" is 0, the two answers are 1 and 2, so 3 is the "y" and this is the
  // screen that asks for it.
  const Screen* confirm = p.recorder.before_key(3);
  ASSERT_NE(confirm, nullptr);
  EXPECT_NE(confirm->row_text(2).find("POST THE RUN OF THE DATA AS THEY ARE"), std::string::npos);
  // The sentence wraps over rows 7 and 8, so they are joined before comparing.
  EXPECT_EQ(trimmed_row(*confirm, 7) + " " + trimmed_row(*confirm, 8),
            "The run with priority to the permanent job no, to shift preference no: 3 positions "
            "filled, 1 left vacant.");
  EXPECT_EQ(trimmed_row(*confirm, 10), "Post the run and print its roster (Y/N) ?");

  // Recorded as the posting, with its answers.
  const std::vector<HistoryEntry> runs = runs_posted(p.dir);
  // An assertion that stops the test, because runs[0] is read from here on.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].facts.at("posted as"), "posting");
  EXPECT_EQ(runs[0].facts.at("permanent first"), "n");
  EXPECT_EQ(runs[0].facts.at("shift first"), "n");
  EXPECT_EQ(runs[0].facts.at("filled"), "3");

  // Key 4 is the "r", so this is the menu as the posting left it, its message still standing.
  const Screen* menu = p.recorder.before_key(4);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(message(*menu), "Posted as entry " + std::to_string(runs[0].seq) +
                                " of the workplace's history; the roster went to the printer: "
                                "PRINTOUT/19870307-140533-001.pdf.");

  // The roster: the placements as crewrun tells them, printed as a report
  // is printed, one job.
  TempDir again;
  // The expected roster comes from a run made directly on a second copy of the same files, with
  // the same two answers, so it does not depend on the screens under test.
  four_employees_on_days().write_to(again);
  FakeFiles files(again.path());
  explain::LoadedWorkplace w(files);
  // load() gives back the fault, if there is one, so false means that it loaded.
  ASSERT_FALSE(w.load());
  std::ostringstream placements;
  explain::write_placements(placements, w, w.run(explain::Answers{false, false}, true),
                            explain::Format::kText);
  std::string roster;
  std::istringstream in(placements.str());
  // Each line's "\n" becomes "\r\n", the line end that the printer is sent.
  for (std::string line; std::getline(in, line);) roster += line + "\r\n";
  // Without a name in it the roster might be empty, and the search for it below would then match a
  // bare form feed.
  ASSERT_NE(roster.find("DAVIS"), std::string::npos);
  const std::string& bytes = p.fake.printer.bytes;
  // rfind from position 0 can match only at the very start, so these two bytes must come before
  // anything else printed.
  EXPECT_EQ(bytes.rfind("\x1b\x38", 0), 0u) << dump_bytes(bytes);
  EXPECT_NE(bytes.find(roster + "\x0c"), std::string::npos) << dump_bytes(bytes);
  EXPECT_EQ(p.fake.printer.jobs_ended, 1);

  // The next r offers the posting's answers, and nothing changed since.
  const Screen* offer = p.recorder.before_key(5);
  // Key 5 is the "y" that takes the offered answers.
  ASSERT_NE(offer, nullptr);
  EXPECT_NE((trimmed_row(*offer, 7) + " " + trimmed_row(*offer, 8))
                .find("The answers of the run just posted: priority to the permanent job no"),
            std::string::npos);
  bool shown = false;
  // The search may leave the line it found on any row, so the whole screen is looked through.
  for (int r = 1; r <= 25; ++r) {
    shown = shown || trimmed_row(p.fake.screen(), r) ==
                         "Nothing changed: every employee has the job and shift of the posting.";
  }
  EXPECT_TRUE(shown) << p.fake.screen().dump();
}

TEST(PostingScreen, NothingIsPostedOrPrintedWhenTheRunCannotBeRecordedOrIsNotWanted) {
  // The third case has no key for the confirmation: the run fails to load after the two answers,
  // so that question is never reached. The second does answer "y" and fails only when the history
  // is written.
  static const struct {
    const char* name;
    const char* keys;
    bool empty_work_force;
    bool history_refused;
    const char* says;
  } cases[] = {
      {"answered no", "bnnn", false, false, "Nothing was posted."},
      {"a history that cannot be written", "bnny", false, true,
       "The run was not posted: the workplace's history cannot be written (Permission denied"},
      {"an empty work force", "bnn", true, false,
       "Nothing was posted: the work force is empty, and CREWSET runs only with one."},
  };
  for (const auto& c : cases) {
    WorkplaceFiles w = four_employees_on_days();
    if (c.empty_work_force) w.workforce = {};
    Posted p(w);
    if (c.history_refused) p.fake.files.fail_on(FileOp::kOther, "LOG.JSONL", EACCES);
    p.run(c.keys);
    EXPECT_NE(message(p.fake.screen()).find(c.says), std::string::npos)
        << c.name << ": " << message(p.fake.screen());
    // Row 2 shows the menu's title again, so each refusal has led back to the menu.
    EXPECT_NE(p.fake.screen().row_text(2).find("WORK FORCE SCHEDULER"), std::string::npos)
        << c.name;
    EXPECT_TRUE(runs_posted(p.dir).empty()) << c.name;
    EXPECT_TRUE(p.fake.printer.bytes.empty()) << c.name;
  }
}

}  // namespace
}  // namespace crew
