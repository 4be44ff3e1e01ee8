// crewrun --post, --changes and --notices: a run posted, the data edited,
// and what the run of today's data changes for whom, and why.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "crewrun/crewrun.h"
#include "crewrun/crewrun_test_rig.h"
#include "explain/notices.h"
#include "explain/posting.h"
#include "history/entry.h"
#include "save/history_record.h"

namespace crew::crewrun {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Both questions answered no. Giving the answers outright makes the posted run a definite one; a
// later --changes without these options passes no answers on, and its run is then made with the
// posting's.
const std::vector<std::string> kNoPriority = {"--permanent-first", "n", "--shift-first", "n"};

// Takes `args` by value, so the shared kNoPriority stays as it is while the copy grows. The extra
// options come after the answers, in the order given.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The last entry of the rig's history.
HistoryEntry last_entry(const CrewrunRig& rig) {
  // A log that cannot be read counts as an empty one, and text that does not parse gives a default
  // entry, so a caller sees a failed check on the entry's fields rather than a crash here.
  const std::string log = rig.dir.read("HISTORY/LOG.JSONL").value_or("");
  // The search starts at the last character but one, to pass over the newline that ends the log:
  // in "a\nb\n" (4 characters) it starts at 2, finds the newline at 1, and the entry starts at 2.
  // A log of one line has no earlier newline and is taken from its start. With an empty log the
  // subtraction wraps round, and rfind still answers npos.
  const std::size_t start = log.rfind('\n', log.size() - 2);
  auto parsed = parse_entry_line(log.substr(start == std::string::npos ? 0 : start + 1));
  return parsed ? parsed->entry : HistoryEntry{};
}

// The workplace posted, then edited as `edit` says: the files written anew
// and the edit recorded in the history, as SCHEDULE records what it finds
// changed.
struct Edited {
  // The order matters: the posting must be in the history before the files change, and the edit
  // must be recorded after they are written. Tests then start from a workplace whose last posting
  // is older than its data.
  explicit Edited(const std::function<void(WorkplaceFiles&)>& edit)
      : rig(four_employees_on_days()) {
    // EXPECT, because googletest's ASSERT macros return from the function and cannot be used in a
    // constructor. If the posting fails, the rest still runs and the test reports both.
    EXPECT_EQ(rig.run(with(kNoPriority, {"--post"})), kExitOk) << rig.errors();
    // Starts from the same data as were posted, so what `edit` does is the whole difference
    // between the posting and today.
    WorkplaceFiles w = four_employees_on_days();
    edit(w);
    w.write_to(rig.dir);
    EXPECT_TRUE(record_outside_changes(rig.files, "EMPLFILE.INF"));
    // Posting printed the roster. Clearing the printer here lets tests count only the jobs of
    // their own commands, and lets an empty `bytes` mean that nothing more was printed.
    rig.printer.bytes.clear();
    rig.printer.jobs_ended = 0;
  }
  CrewrunRig rig;
};

// Each row of the table is one edit of the same four employees. The run is asked for without
// answers, so that only the data differ from the posting and each move can be put down to the
// edit.
TEST(CrewrunChanges, TellWhatBecameOfEachEmployeeAndWhy) {
  static const struct {
    const char* name;
    std::function<void(WorkplaceFiles&)> edit;
    // Goes through flat() as the output does, so that both sides are compared in the same form.
    const char* summary;
    // Each an employee's line and the sentences of its reason, in order.
    std::vector<std::vector<std::string>> changes;
    // Set only where somebody's record moved in the file without a change of placement: once ADAMS
    // is erased, BAKER is the first record but still holds the shipping clerk's job, and must not
    // appear anywhere in the output.
    const char* unchanged = nullptr;  // an employee the changes do not name
  } cases[] = {
      {"nothing changed",
       [](WorkplaceFiles&) {},
       "Nothing changed: every employee has the job and shift of the posting.",
       {}},
      {"moved, now without work: ADAMS asks for the shipping clerk instead",
       [](WorkplaceFiles& w) { w.employees[0].jobchoices = {6}; },
       "2 employees moved, 0 newly placed, 1 now without work; Days -1 filled; hourly cost "
       "-$11.20.",
       {{"4 Forklift operator on Days",
         "3 CLARK: 5 Order picker on Days -> 4 Forklift operator on Days (moved)",
         "Got 4 Forklift operator on Days through procedure D;",
         "the rules try it before 5 Order picker on Days;",
         "in the posting it was held by ADAMS (seniority 1)."},
        {"6 Shipping clerk on Days",
         "1 ADAMS: 4 Forklift operator on Days -> 6 Shipping clerk on Days (moved)",
         "Got 6 Shipping clerk on Days through procedure D;",
         "4 Forklift operator is no longer among the employee's jobs;",
         "in the posting it was held by BAKER (seniority 2);",
         "the employee's own record changed since.", "EMPLFILE.INF 1 ADAMS, Job choices: 4 -> 6"},
        {"Without work", "2 BAKER: 6 Shipping clerk on Days -> no work (now without work)",
         "No work: no opening among the jobs tried;",
         "6 Shipping clerk on Days was held by ADAMS (seniority 1)."},
        {"Positions filled, as posted -> now", "5 Order picker on Days: 1 of 2 -> 0 of 2"}}},
      {"newly placed, a vacancy filled: DAVIS asks for the order picker too",
       [](WorkplaceFiles& w) {
         // Job 6 stays with BAKER, who is ahead in seniority, so DAVIS falls through to job 5. One
         // of its two positions was vacant, hence 1 of 2 -> 2 of 2 and nobody moved.
         w.employees[3].jobchoices = {6, 5};
       },
       "0 employees moved, 1 newly placed, 0 now without work; Days +1 filled; hourly cost "
       "+$11.20.",
       {{"5 Order picker on Days", "4 DAVIS: no work -> 5 Order picker on Days (newly placed)",
         "Got 5 Order picker on Days through procedure D;",
         "in the posting: no opening among the jobs tried;",
         "the employee's own record changed since."},
        {"Positions filled, as posted -> now", "5 Order picker on Days: 1 of 2 -> 2 of 2"}}},
      {"a vacancy filled by a new employee",
       [](WorkplaceFiles& w) {
         // Seniority 5 puts EVANS behind the four employees posted, so the newcomer takes the
         // vacant second position of job 5 and displaces nobody.
         w.employees.push_back({"EVANS", "5", "", "", {5}});
       },
       "0 employees moved, 1 newly placed, 0 now without work; Days +1 filled; hourly cost "
       "+$11.20.",
       {{"5 Order picker on Days",
         "5 EVANS: not in the employee file -> 5 Order picker on Days (newly placed)",
         "Got 5 Order picker on Days through procedure D;",
         "new in the employee file since the posting."},
        {"Positions filled, as posted -> now", "5 Order picker on Days: 1 of 2 -> 2 of 2"}}},
      {"ADAMS leaves: the others keep who they are, their records renumbered",
       [](WorkplaceFiles& w) { w.employees.erase(w.employees.begin()); },
       "1 employee moved, 0 newly placed, 1 now without work; Days -1 filled; hourly cost "
       "-$11.20.",
       {{"4 Forklift operator on Days",
         "3 CLARK: 5 Order picker on Days -> 4 Forklift operator on Days (moved)",
         "in the posting it was held by ADAMS (seniority 1)."},
        {"Without work",
         "1 ADAMS: 4 Forklift operator on Days -> not in the employee file (now without work)",
         "No longer in the employee file."},
        {"Data changes since the posting", "EMPLFILE.INF 1 ADAMS, Name: ADAMS -> (none)"}},
       "BAKER"},
      {"the order pickers' task out of the work force",
       [](WorkplaceFiles& w) {
         // Task 3 is what brought both order picker positions, so the total falls with the filled
         // count: 1 of 2 -> 0 of 0, not 0 of 2. CLARK, who held one, is the only employee to lose
         // by it.
         w.workforce = {1, 2};
       },
       "0 employees moved, 0 newly placed, 1 now without work; Days -1 filled; hourly cost "
       "-$11.20.",
       {{"Without work", "3 CLARK: 5 Order picker on Days -> no work (now without work)",
         "No work: not reached: the run ended early;",
         "the work force no longer has a position of 5 Order picker on Days."},
        {"Positions filled, as posted -> now", "5 Order picker on Days: 1 of 2 -> 0 of 0"},
        {"Data changes since the posting", "FORCE.INF work force, tasks: 1 2 3 -> 1 2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so that no case compares with the posting or the edits of another.
    Edited e(c.edit);
    ASSERT_EQ(e.rig.run({"--changes"}), kExitOk) << e.rig.errors();
    const std::string text = flat(e.rig.output());
    EXPECT_THAT(text, HasSubstr("Changes since the posting: entry "));
    EXPECT_THAT(text, HasSubstr(flat(c.summary)));
    // Kept across all the groups of a case, so the order is checked between employees and sections
    // as well as within one reason.
    std::size_t at = 0;
    for (const std::vector<std::string>& sentences : c.changes) {
      for (const std::string& s : sentences) {
        // Searching from the end of the previous match ties a sentence to its place. Words that
        // also occur earlier in the output, such as a job's name in another employee's reason,
        // cannot satisfy it.
        const std::size_t found = text.find(flat(s), at);
        ASSERT_NE(found, std::string::npos) << "not found in this order: " << s << "\nin: " << text;
        at = found + flat(s).size();
      }
    }
    if (c.unchanged != nullptr) {
      EXPECT_THAT(text, Not(HasSubstr(c.unchanged)));
    }
    // A change is written as old -> new, for a placement as for a data field, so output without an
    // arrow lists neither.
    if (c.changes.empty()) {
      EXPECT_THAT(text, Not(HasSubstr(" -> ")));
    }
  }
}

TEST(CrewrunChanges, ComeAsCsvAndJsonToo) {
  Edited e([](WorkplaceFiles& w) { w.employees[0].jobchoices = {6}; });
  ASSERT_EQ(e.rig.run({"--changes", "--format", "csv"}), kExitOk) << e.rig.errors();
  const std::vector<std::string> rows = lines_of(e.rig.output());
  // Guards the fixed indexes below; a shorter output would otherwise be read past its end.
  ASSERT_GE(rows.size(), 5u);
  EXPECT_THAT(rows[0], HasSubstr("\"section\",\"kind\",\"seniority\",\"name\",\"old job\""));
  EXPECT_THAT(rows[2], HasSubstr("\"employee\",\"moved\",\"3\",\"CLARK\",\"5\",\"Days\",\"5 "
                                 "Order picker on Days\",\"4\",\"Days\",\"4 Forklift operator "
                                 "on Days\""));
  // Somebody without work has no new job or shift, so those two columns are empty and only the
  // column in words says "no work".
  EXPECT_THAT(e.rig.output(), HasSubstr("\"employee\",\"now without work\",\"2\",\"BAKER\",\"6\","
                                        "\"Days\",\"6 Shipping clerk on Days\",\"\",\"\",\"no "
                                        "work\""));
  // Data changes share the table with the employees. Their rows leave the employee columns empty,
  // so that the columns stay aligned under the one header.
  EXPECT_THAT(e.rig.output(),
              HasSubstr("\"data\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  ASSERT_EQ(e.rig.run({"--changes", "--format", "json"}), kExitOk) << e.rig.errors();
  const std::string json = e.rig.output();
  EXPECT_THAT(json, HasSubstr("\"kind\": \"moved\""));
  // The same summary as in the text form, but without its closing full stop.
  EXPECT_THAT(json, HasSubstr("\"summary\": \"2 employees moved, 0 newly placed, 1 now without "
                              "work; Days -1 filled; hourly cost -$11.20\""));
  EXPECT_THAT(json, HasSubstr("\"field\": \"Job choices\""));
}

// Three runs are recorded with differing answers, so the answers shown in the output tell which of
// them was compared with: the sheets say yes to both questions, the posting no.
TEST(CrewrunChanges, CompareWithTheLastPostingOrTheRunNamed) {
  CrewrunRig rig(four_employees_on_days());
  // The folder has no posting at this point, so this must come before the first --post.
  EXPECT_EQ(rig.run({"--changes"}), kExitProblem);
  EXPECT_THAT(rig.errors(), HasSubstr("no run has been posted yet: 'crewrun --post' posts one"));
  // A run sheet is a run recorded, which --since names; the posting is the
  // one --changes takes without it.
  ASSERT_EQ(rig.run(with({"--permanent-first", "y", "--shift-first", "y"}, {"--sheet"})), kExitOk);
  const HistoryEntry sheet = last_entry(rig);
  ASSERT_EQ(rig.run(with(kNoPriority, {"--post"})), kExitOk) << rig.errors();
  const HistoryEntry posting = last_entry(rig);
  EXPECT_EQ(posting.facts.at("posted as"), "posting");
  // A run sheet or page made after it is no posting.
  ASSERT_EQ(rig.run(with({"--permanent-first", "y", "--shift-first", "y"}, {"--sheet"})), kExitOk);
  ASSERT_EQ(rig.run({"--changes"}), kExitOk) << rig.errors();
  // The sheet made after the posting is the newest run in the history, so finding the posting's
  // number here shows that --changes picks by kind and not just the latest.
  EXPECT_THAT(rig.output(), HasSubstr("entry " + std::to_string(posting.seq) + ", posted"));
  EXPECT_THAT(flat(rig.output()), HasSubstr("SHIFT PREFERENCE no, as posted"));
  ASSERT_EQ(rig.run({"--changes", "--since", std::to_string(sheet.seq)}), kExitOk);
  EXPECT_THAT(rig.output(), HasSubstr("entry " + std::to_string(sheet.seq) + ", posted"));
  EXPECT_THAT(flat(rig.output()), HasSubstr("SHIFT PREFERENCE yes, as posted"));
  // Today's run with other answers than the posting's.
  ASSERT_EQ(rig.run(with(kNoPriority, {"--changes", "--since", std::to_string(sheet.seq)})),
            kExitOk);
  // Answers given on the command line replace the posted ones for today's run only. The heading
  // then shows both, since a difference may come from the answers instead of the data.
  EXPECT_THAT(flat(rig.output()), HasSubstr("SHIFT PREFERENCE no (posted with yes and yes)"));
  // Two separate refusals: entry 1 exists but records something other than a run, while 999 lies
  // beyond the end of the history.
  EXPECT_EQ(rig.run({"--changes", "--since", "1"}), kExitProblem);
  EXPECT_THAT(rig.errors(), HasSubstr("entry 1 of the history is not a run posted"));
  EXPECT_EQ(rig.run({"--changes", "--since", "999"}), kExitProblem);
  EXPECT_THAT(rig.errors(), HasSubstr("the workplace's history has no entry 999"));
}

TEST(CrewrunChanges, TheRunPostedIsMadeAgainFromTheBytesTheHistoryKept) {
  Edited e([](WorkplaceFiles& w) { w.employees[0].jobchoices = {6}; });
  // Every data file as it is today reads otherwise than the posting, but
  // the posting's placements are what it kept.
  WorkplaceFiles other = four_employees_on_days();
  // Nobody of the posting is left in the file, and unlike the edit in Edited this one is not
  // recorded in the history. ADAMS's old job can therefore come only from what was kept with the
  // posting, and ZED's new one only from today's files.
  other.employees = {{"ZED", "9", "", "", {5}}};
  other.workforce = {3};
  other.write_to(e.rig.dir);
  ASSERT_EQ(e.rig.run({"--changes"}), kExitOk) << e.rig.errors();
  EXPECT_THAT(flat(e.rig.output()),
              HasSubstr("1 ADAMS: 4 Forklift operator on Days -> not in the employee file"));
  EXPECT_THAT(flat(e.rig.output()),
              HasSubstr("9 ZED: not in the employee file -> 5 Order picker on Days"));
}

TEST(CrewrunPost, RecordsWritesThePageAndPrintsTheRoster) {
  CrewrunRig rig(four_employees_on_days());
  // The destination the printer reports; crewrun puts it after a colon, and leaves out the colon
  // when it is empty.
  rig.printer.where = "PRINTOUT/19870307-140533-001.pdf";
  ASSERT_EQ(rig.run(with(kNoPriority, {"--post"})), kExitOk) << rig.errors();
  const HistoryEntry e = last_entry(rig);
  EXPECT_EQ(e.cause, "run posted");
  EXPECT_EQ(e.facts.at("posted as"), "posting");
  EXPECT_EQ(e.facts.at("permanent first"), "n");
  EXPECT_FALSE(e.author.login.empty());
  // The whole output is compared, which also fixes the order: post() records the run, then writes
  // the page, then prints, and reports the last two only once they are done.
  EXPECT_EQ(rig.output(), "Posted as entry " + std::to_string(e.seq) +
                              " of the workplace's history, SHA-256 " + e.hash +
                              ".\nThe page went to roster.html.\nThe roster went to the printer: "
                              "PRINTOUT/19870307-140533-001.pdf.\n");
  const std::optional<std::string> page = rig.dir.read("roster.html");
  ASSERT_TRUE(page);
  // The page carries the hash of the history entry, so a paper or saved copy can be matched with
  // its record.
  EXPECT_THAT(*page, HasSubstr(e.hash));
  // The roster is the placements, printed as a report is printed.
  ASSERT_EQ(rig.run(kNoPriority), kExitOk);
  std::string roster;
  // Standard output ends lines in a bare newline, the printer's in carriage return and line feed.
  // The form feed expected straight after the last line shows that this roster fits on one page.
  for (const std::string& l : lines_of(rig.output())) roster += l + "\r\n";
  EXPECT_THAT(rig.printer.bytes, HasSubstr(roster + "\x0c"));
  // rfind with position 0 can match only at the start, so this asks whether the job begins with
  // these bytes.
  EXPECT_EQ(rig.printer.bytes.rfind("\x1b\x38", 0), 0u);
  // Still 1 after the second run, because placements asked for without --post go to standard
  // output.
  EXPECT_EQ(rig.printer.jobs_ended, 1);
  // The record is made before the page is saved, so a page that cannot be written leaves the run
  // posted. The message must say so, or the user would post it twice.
  ASSERT_EQ(rig.run(with(kNoPriority, {"--post", "-o", "board/today.html"})), kExitUsage);
  EXPECT_THAT(rig.errors(), HasSubstr("board/today.html cannot be written"));
  EXPECT_THAT(rig.errors(), HasSubstr("the run is posted as entry"));
}

TEST(CrewrunPost, IsRefusedWhereTheHistoryCannotRecordIt) {
  CrewrunRig rig(four_employees_on_days());
  // The failure is put on the log itself, so recording fails while the workplace still loads and
  // the run can be made.
  rig.files.fail_on(FileOp::kOther, "LOG.JSONL", EACCES);
  EXPECT_EQ(rig.run(with(kNoPriority, {"--post"})), kExitUsage);
  EXPECT_THAT(rig.errors(), HasSubstr("the run cannot be posted: the workplace's history cannot "
                                      "be written (Permission denied"));
  // post() returns as soon as the record fails, before the page is saved and the roster printed,
  // so the page, the printer and the output must all be untouched.
  EXPECT_FALSE(rig.dir.read("roster.html"));
  EXPECT_TRUE(rig.printer.bytes.empty());
  EXPECT_EQ(rig.output(), "");
}

TEST(CrewrunChanges, PrintTheTextFormPageByPage) {
  // Twenty order pickers posted; their task then out of the work force: each
  // of them now without work, more lines than a page holds.
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041", "20051"};
  w.workforce = {1, 2};
  // Numbered from 1, so the seniority matches the name; job 5 is the only choice, which leaves
  // nowhere to go once its positions are gone.
  for (int i = 1; i <= 20; ++i) {
    w.employees.push_back({"PICKER " + std::to_string(i), std::to_string(i), "", "", {5}});
  }
  CrewrunRig rig(w);
  ASSERT_EQ(rig.run(with(kNoPriority, {"--post"})), kExitOk) << rig.errors();
  w.workforce = {1};
  w.write_to(rig.dir);
  ASSERT_TRUE(record_outside_changes(rig.files, "EMPLFILE.INF"));
  rig.printer.bytes.clear();
  rig.printer.jobs_ended = 0;
  // A fixed time, so that the date heading in the expected bytes is known.
  rig.clock.set(DateTime{1987, 3, 7, 14, 5, 33});

  ASSERT_EQ(rig.run({"--changes"}), kExitOk) << rig.errors();
  const std::vector<std::string> lines = lines_of(rig.output());
  // Without a second page the page break would go untested, and the loop below would still agree.
  ASSERT_GT(lines.size(), 56u) << "the case needs a second page";
  rig.printer.where = "PRINTOUT/19870307-140533-001.pdf";
  ASSERT_EQ(rig.run({"--changes", "--print"}), kExitOk) << rig.errors();
  EXPECT_EQ(rig.output(), "The changes went to the printer: PRINTOUT/19870307-140533-001.pdf.\n");
  // The set-up codes and the date heading, then 56 lines a page, each page
  // ended by a form feed; one print job.
  std::string expected = "\x1b\x38\x1b\x42\x02\x1b\x30\x1b\x4e\x06\x1b\x4d\x07\x1b\x51\x5d";
  expected += "\r\n\r\n\x0e" + std::string(11, ' ') + "03-07-1987\r\n\r\n\x14\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    expected += lines[i] + "\r\n";
    if (i + 1 == 56 || i + 1 == lines.size()) expected += "\x0c";
  }
  EXPECT_EQ(rig.printer.bytes, expected);
  EXPECT_EQ(rig.printer.jobs_ended, 1);
  EXPECT_THAT(rig.printer.bytes, HasSubstr("20 PICKER 20: 5 Order picker on Days -> no work"));

  // Without a posting nothing is printed.
  CrewrunRig fresh(four_employees_on_days());
  // changes() returns the fault before it reaches the printer, so not even the set-up codes are
  // sent.
  EXPECT_EQ(fresh.run({"--changes", "--print"}), kExitProblem);
  EXPECT_TRUE(fresh.printer.bytes.empty());
}

TEST(CrewrunNotices, PrintOneSlipForEachEmployeeWhosePlacementChanged) {
  Edited e([](WorkplaceFiles& w) { w.employees[0].jobchoices = {6}; });
  // Asks for the last posting, by giving no entry number, and falls back to a default entry when
  // there is none. The check below stops the test there, before the date is cut from an empty
  // time.
  const HistoryEntry posting = [&] {
    Result<explain::Posting, std::string> p =
        explain::find_posting(e.rig.files, "EMPLFILE.INF", std::nullopt);
    return p ? p->entry : HistoryEntry{};
  }();
  ASSERT_NE(posting.seq, 0);
  e.rig.printer.where = "/dev/usb/lp0";
  ASSERT_EQ(e.rig.run({"--notices"}), kExitOk) << e.rig.errors();
  EXPECT_EQ(e.rig.output(), "3 notices on 1 page went to the printer: /dev/usb/lp0.\n");
  // The posting's date as the history wrote it.
  const std::string date =
      posting.time.substr(5, 2) + "-" + posting.time.substr(8, 2) + "-" + posting.time.substr(0, 4);
  std::string cut;
  // 39 dashes with blanks between them, 77 characters in all.
  for (int i = 0; i < 39; ++i) cut += i ? " -" : "-";
  const std::string heading = "NOTICE OF A CHANGE IN YOUR PLACEMENT";
  const std::string dated = "Roster posted " + date;
  const std::string top = cut + "\r\n" + heading +
                          std::string(79 - heading.size() - dated.size(), ' ') + dated + "\r\n";
  const std::string& b = e.rig.printer.bytes;
  EXPECT_THAT(b, HasSubstr(top + "To:   CLARK (seniority 3)\r\nWas:  5 Order picker on "
                                 "Days\r\nNow:  4 Forklift operator on Days\r\nWhy:  Got 4 "
                                 "Forklift operator on Days"));
  EXPECT_THAT(b, HasSubstr(top + "To:   ADAMS (seniority 1)\r\nWas:  4 Forklift operator on "
                                 "Days\r\nNow:  6 Shipping clerk on Days\r\nWhy:  Got 6"));
  EXPECT_THAT(b, HasSubstr(top + "To:   BAKER (seniority 2)\r\nWas:  6 Shipping clerk on "
                                 "Days\r\nNow:  no work\r\nWhy:  No work: "));
  // The three slips share one page, so there is a single form feed, at the end of the job and not
  // after each slip.
  EXPECT_EQ(std::count(b.begin(), b.end(), '\x0c'), 1);
  EXPECT_EQ(e.rig.printer.jobs_ended, 1);
}

TEST(CrewrunNotices, NobodyChangedPrintsNothing) {
  Edited e([](WorkplaceFiles&) {});
  ASSERT_EQ(e.rig.run({"--notices"}), kExitOk) << e.rig.errors();
  EXPECT_THAT(e.rig.output(), HasSubstr("Nobody's placement changed since the posting (entry "));
  // Means something only because Edited cleared away the roster its posting had printed.
  EXPECT_TRUE(e.rig.printer.bytes.empty());
}

// Calls notice_pages directly with changes made up by hand, since six employees with overlong
// reasons would be hard to bring about through a real run.
TEST(CrewrunNotices, FiveSlipsOfEqualLengthToAPage) {
  explain::RunChanges c;
  c.posting.time = "2027-01-03T14:05:02+01:00";
  for (int i = 0; i < 6; ++i) {
    explain::EmployeeChange ch;
    ch.name = "EMPLOYEE " + std::to_string(i);
    ch.seniority = std::to_string(i + 1);
    ch.old_place = "no work";
    ch.new_place = "4 Forklift operator on Days";
    // At 401 characters without a blank, it cannot be wrapped between words and must be broken to
    // stay within 79 columns. It must not lengthen its slip either, or the slips on a page would
    // no longer be equal.
    ch.reason = std::string(400, 'x') + ".";  // one word longer than any line
    c.employees.push_back(ch);
  }
  const std::vector<std::vector<std::string>> pages = explain::notice_pages(c);
  ASSERT_EQ(pages.size(), 2u);
  // Six slips make a full page of five and a second page with one, which is not filled up with
  // blank lines.
  EXPECT_EQ(pages[0].size(), 5u * explain::kSlipLines);
  EXPECT_EQ(pages[1].size(), 1u * explain::kSlipLines);
  for (const auto& page : pages) {
    for (const std::string& l : page) EXPECT_LE(l.size(), 79u) << l;
  }
  // The second line of a slip, below the line to cut along, carries the date taken from the
  // posting's time.
  EXPECT_THAT(pages[1][1], HasSubstr("Roster posted 01-03-2027"));
}

}  // namespace
}  // namespace crew::crewrun

namespace crew::crewrun {
namespace {

TEST(CrewrunChangesPage, ThePageShowsTheChangesWhenThereIsAPostingToCompareWith) {
  CrewrunRig fresh(four_employees_on_days());
  ASSERT_EQ(fresh.run(with(kNoPriority, {"--format", "html"})), kExitOk) << fresh.errors();
  // Having no posting is no error for the page: the section is simply left out and the run
  // succeeds.
  EXPECT_THAT(fresh.output(), Not(HasSubstr("id=\"changes\"")));
  Edited e([](WorkplaceFiles& w) { w.employees[0].jobchoices = {6}; });
  ASSERT_EQ(e.rig.run(with(kNoPriority, {"--format", "html"})), kExitOk) << e.rig.errors();
  const std::string page = e.rig.output();
  const std::size_t section = page.find("<section id=\"changes\">");
  ASSERT_NE(section, std::string::npos);
  // The changes stand between the totals and the placements.
  EXPECT_LT(page.find("id=\"totals\""), section);
  EXPECT_LT(section, page.find("id=\"placements\""));
  EXPECT_THAT(page, HasSubstr("2 employees moved, 0 newly placed, 1 now without work; Days -1 "
                              "filled; hourly cost -$11.20."));
  EXPECT_THAT(page, HasSubstr("<td>ADAMS</td><td>4 Forklift operator on Days</td><td>6 Shipping "
                              "clerk on Days</td>"));
  // In HTML the arrow's > is escaped, unlike in the text form.
  EXPECT_THAT(page, HasSubstr("EMPLFILE.INF 1 ADAMS, Job choices: 4 -&gt; 6"));
}

TEST(CrewrunChangesPage, PostingWithNoticesPrintsTheSlipsSinceThePostingBefore) {
  Edited e([](WorkplaceFiles& w) { w.employees[0].jobchoices = {6}; });
  ASSERT_EQ(e.rig.run(with(kNoPriority, {"--post", "--notices"})), kExitOk) << e.rig.errors();
  EXPECT_THAT(e.rig.output(), HasSubstr("The roster went to the printer.\n3 notices on 1 page went "
                                        "to the printer.\n"));
  // The roster and the slips are separate print jobs; the count started at 0 after the posting in
  // Edited.
  EXPECT_EQ(e.rig.printer.jobs_ended, 2);
  // post() works out the changes before it records the new posting. In the other order it would
  // compare the run with itself and no slips would be printed.
  EXPECT_THAT(e.rig.printer.bytes, HasSubstr("To:   BAKER (seniority 2)"));
  EXPECT_THAT(*e.rig.dir.read("roster.html"), HasSubstr("<section id=\"changes\">"));
  // The posting just made is now the last: nothing changed since it.
  ASSERT_EQ(e.rig.run({"--changes"}), kExitOk);
  EXPECT_THAT(e.rig.output(), HasSubstr("Nothing changed"));
}

}  // namespace
}  // namespace crew::crewrun
