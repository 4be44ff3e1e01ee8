// The history on screen: filtered, a record's timeline followed through a
// change of its key, an entry undone or refused by name, an editor that
// follows an undo made from its record's timeline, a damaged history said;
// and SCHEDULE's start recording a change made outside the programs.
#include "schedule/history_screen.h"

#include <gtest/gtest.h>

#include "history/author.h"
#include "schedule/schedule_test_rig.h"

namespace crew {
namespace {

HistoryEntry entry(std::int64_t seq, const std::string& login, const std::string& file,
                   std::vector<FieldChange> changes) {
  HistoryEntry e;
  e.seq = seq;
  e.time = "2027-01-0" + std::to_string(seq) + "T10:00:00+01:00";
  e.author.login = login;
  e.cause = "saved in SCHEDULE";
  e.file = file;
  e.changes = std::move(changes);
  return e;
}

std::vector<std::int64_t> seqs(const std::vector<ShownEntry>& shown) {
  std::vector<std::int64_t> out;
  for (const ShownEntry& s : shown) out.push_back(s.entry->seq);
  return out;
}

TEST(HistoryView, EntriesAreFilteredAndARecordIsFollowedThroughAChangeOfItsKey) {
  HistorySource source;
  source.read.entries = {
      entry(1, "jdoe", "EMPLFILE.INF", {{"12 SMITH", "Phone", "", "555-0100"}}),
      entry(2, "rroe", "JOBLIST.INF", {{"job 4", "base wage", "14.00", "14.85"}}),
      // SMITH's seniority 12 becomes 14: from here on the record is "14 SMITH".
      entry(3, "rroe", "EMPLFILE.INF",
            {{"14 SMITH", "Seniority", "12", "14"}, {"3 ADAMS", "Phone", "", "555-0101"}}),
      entry(4, "jdoe", "EMPLFILE.INF", {{"14 SMITH", "Job choices", "5", "5 19"}}),
  };
  // A lock taken over concerns the file its facts name.
  HistoryEntry lock;
  lock.seq = 5;
  lock.time = "2027-01-05T10:00:00+01:00";
  lock.author.login = "jdoe";
  lock.cause = "lock taken over";
  lock.facts["file"] = "JOBLIST.INF";
  source.read.entries.push_back(lock);
  const std::vector<HistorySource> sources = {source};

  static const struct {
    const char* what;
    HistoryFilter filter;
    std::vector<std::int64_t> shown;
  } cases[] = {
      {"every entry, newest first", {}, {5, 4, 3, 2, 1}},
      {"one file", {DataFile::kJobList, "", ""}, {5, 2}},
      {"one person", {std::nullopt, "rroe", ""}, {3, 2}},
      {"a record by a part of its key", {std::nullopt, "", "smith"}, {4, 3, 1}},
      {"a record of one file", {DataFile::kJobList, "", "job 4"}, {2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(seqs(shown_entries(sources, c.filter, std::nullopt)), c.shown) << c.what;
  }
  // A record filter shows that record's changes only.
  EXPECT_EQ(shown_entries(sources, {std::nullopt, "", "adams"}, std::nullopt).at(0).changes.size(),
            1u);

  // SMITH's timeline, from the record as it is now: entry 1 named it "12
  // SMITH", before its seniority changed.
  RecordKey smith{DataFile::kEmployees, "14 SMITH", "14", "SMITH", "Seniority", "Name"};
  const std::vector<ShownEntry> timeline = shown_entries(sources, {}, smith);
  EXPECT_EQ(seqs(timeline), (std::vector<std::int64_t>{4, 3, 1}));
  ASSERT_EQ(timeline.at(1).changes.size(), 1u) << "ADAMS's change is not SMITH's";
  EXPECT_EQ(timeline.at(1).changes[0].field, "Seniority");
  EXPECT_EQ(logins_of(sources), (std::vector<std::string>{"jdoe", "rroe"}));
}

struct HistoryScreenTest : ScheduleRig, ::testing::Test {
  HistoryScreenTest() {
    sample();
    jobs = file("JOBLIST.INF");
  }
  // Keys that open job 1's form, put `text` at the end of its description
  // and save.
  void describe_job1(const std::string& text) {
    keys().type("j\r\t").key(KeyEvent::kEnd).type(text + "\x1bs\x1b");
  }
  // The job list with job 1's wage changed, as an editor of another family
  // would leave it.
  std::string jobs_with_wage() const {
    std::string j = jobs;
    j.replace(j.find("\"38.50\""), 7, "\"40.00\"");
    return j;
  }
  std::string jobs;
};

TEST_F(HistoryScreenTest, UndoPutsTheOldValuesBackAsANewEntry) {
  describe_job1("s");
  keys().type("h\r\x1buy");
  run();
  // Entry 7, the save, under the cursor: its fields old and new side by side.
  const std::size_t h = key_showing(2, "* HISTORY *");
  const std::string login = this_author().login;
  EXPECT_EQ(text(h, 7).substr(0, 7), "     7 ");
  EXPECT_EQ(text(h, 7).substr(23, 41),
            " " + login + std::string(10 - login.size(), ' ') + " jobs edited in SCHEDULE      ");
  EXPECT_EQ(text(h, 16), " Record          Field            Old                     New");
  EXPECT_EQ(text(h, 17), " job 1           description      Supervisor              Supervisors");
  EXPECT_TRUE(text(h + 1, 2).find("* ENTRY 7 *") != std::string::npos) << "Enter: the entry";
  EXPECT_EQ(text(24), "Entry 7 undone: 1 field put back as entry 8");
  EXPECT_EQ(text(7).substr(0, 7), "     8 ") << "the undo is the newest entry";
  EXPECT_NE(file("JOBLIST.INF").find("1,\"S\",\"Supervisor\","), std::string::npos);
}

TEST_F(HistoryScreenTest, AFieldChangedAgainSinceIsRefusedByName) {
  describe_job1("s");
  describe_job1(" and planner");
  keys().type("h").key(KeyEvent::kDown).type("uy");
  run();
  EXPECT_EQ(text(24), "Not undone, changed again since: job 1 description");
  EXPECT_NE(file("JOBLIST.INF").find("\"Supervisors and planner\""), std::string::npos);
}

TEST_F(HistoryScreenTest, AnEditorFollowsAnUndoMadeFromItsRecordsTimeline) {
  describe_job1("s");
  // In the job list: job 1's timeline, its one change undone, back.
  keys().type("jh").type("uy\x1b");
  run();
  key_showing(2, "* HISTORY OF JOB 1 *");
  EXPECT_EQ(text(24), "The editor shows JOBLIST.INF as it is now");
  EXPECT_EQ(text(5).substr(0, 30), "   1 S        Supervisor      ");
  EXPECT_EQ(text(23).find("changed, not saved"), std::string::npos) << "nothing to save";
}

TEST_F(HistoryScreenTest, ADamagedHistoryIsSaidAndNothingPastTheDamageIsShown) {
  describe_job1("s");
  std::string log = file("HISTORY\\LOG.JSONL");
  const std::size_t third = log.find('\n', log.find('\n') + 1) + 1;
  log.replace(log.find("\"cause\":\"", third) + 9, 1, "X");
  files().put("HISTORY\\LOG.JSONL", log);
  keys().type("h");
  run();
  EXPECT_TRUE(text(4).ends_with(" 2 entries, newest first")) << text(4);
  EXPECT_EQ(text(5).substr(0, 47), "The history is damaged at line 3 (entry 3): its");
}

TEST_F(HistoryScreenTest, AChangeMadeOutsideTheProgramsIsRecordedAtTheStart) {
  files().put("JOBLIST.INF", jobs_with_wage());
  keys().type("h");
  run();
  EXPECT_EQ(text(0, 24),
            "1 data file was changed outside the programs: on record now (h shows it)");
  EXPECT_TRUE(text(7).find("changed outside the family") != std::string::npos) << text(7);
  EXPECT_EQ(text(17), " job 1           base wage        38.50                   40.00");
}

}  // namespace
}  // namespace crew
