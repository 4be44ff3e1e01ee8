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

// The sample workplace in SCHEDULE, with the keys of a save of job 1.
struct HistoryRig : ScheduleRig {
  HistoryRig() {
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

struct HistoryScreenTest : HistoryRig, ::testing::Test {};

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

TEST_F(HistoryScreenTest, TheCursorKeysMoveOverTheEntriesNewestFirst) {
  // Entries 1 to 6 the sample's first states, 7 the save, from row 7 down.
  static const struct {
    const char* what;
    std::vector<KeyEvent::NoCode> keys;
    int row;
    const char* entry;
  } cases[] = {
      {"down", {KeyEvent::kDown}, 8, "     6 "},
      {"down and up", {KeyEvent::kDown, KeyEvent::kUp}, 7, "     7 "},
      {"a page down: the last", {KeyEvent::kPageDown}, 13, "     1 "},
      {"a page down and up", {KeyEvent::kPageDown, KeyEvent::kPageUp}, 7, "     7 "},
  };
  for (const auto& c : cases) {
    HistoryRig rig;
    rig.describe_job1("s");
    rig.keys().type("h");
    for (KeyEvent::NoCode k : c.keys) rig.keys().key(k);
    rig.run();
    EXPECT_EQ(rig.text(c.row).substr(0, 7), c.entry) << c.what;
    EXPECT_EQ(rig.text(23), "lines 1-7 of 7") << c.what;
  }
}

TEST_F(HistoryScreenTest, TheHistorysOwnKeysFilterBesideTheViewersSearch) {
  describe_job1("s");
  // "k" a record's key, "w" the next person, "/" the viewer's search.
  keys().type("hkjob 1\rw/edited in\rkx\x1b");
  run();
  const std::size_t h = key_showing(2, "* HISTORY *");
  const std::string login = this_author().login;
  EXPECT_EQ(text(h, 25).substr(0, 47), "Enter fields  f file  w who  k key  u undo  / ?");
  EXPECT_EQ(text(h, 4).substr(0, 43), "File: all   Record: any   Person: all   7 e");
  const std::size_t w = h + 7;  // the key "w"
  EXPECT_EQ(text(w, 4).substr(0, 40), "File: all   Record: job 1   Person: all ");
  EXPECT_EQ(text(w, 7).substr(0, 7), "     7 ") << "the save changed job 1";
  EXPECT_EQ(text(w + 1, 4).substr(0, 36 + login.size()),
            "File: all   Record: job 1   Person: " + login);
  const std::size_t k = w + 12;  // the second "k", after the search
  EXPECT_EQ(text(k, 7).substr(0, 7), "     7 ") << "the search found the save";
  // The only match is the line under the cursor: found on round the end.
  EXPECT_EQ(text(k, 24), "Search wrapped to the top");
  // "k" again, a text typed and Esc: the record's filter stays as it was.
  EXPECT_TRUE(text(4).starts_with("File: all   Record: job 1   Person: " + login)) << text(4);
}

TEST_F(HistoryScreenTest, TheFileKeyStepsThroughTheFilesThenAllAgain) {
  describe_job1("s");
  keys().type("hf");
  for (std::size_t i = 1; i < kDataFiles.size(); ++i) keys().type("f");
  keys().type("f");
  run();
  const std::size_t h = key_showing(2, "* HISTORY *");
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    EXPECT_EQ(text(h + 1 + i, 4).substr(0, 20 + file_name(kDataFiles[i]).size()),
              "File: " + std::string(file_name(kDataFiles[i])) + "   Record: any")
        << i;
  }
  EXPECT_TRUE(text(4).starts_with("File: all   Record: any   Person: all")) << text(4);
}

TEST_F(HistoryScreenTest, ATaggedRangeOfEntriesIsPrintedAloneAfterTheHeading) {
  describe_job1("s");
  describe_job1(" and planner");
  // Entries 8, 7 (the two saves) and 6 shown newest first; 7 and 6 tagged.
  keys().type("h").key(KeyEvent::kDown).type("  py");
  run();
  const std::size_t h = key_showing(2, "* HISTORY *");
  const std::string& bytes = fake.printer.bytes;
  const std::size_t title = bytes.find("HISTORY\r\n");
  ASSERT_NE(title, std::string::npos) << dump_bytes(bytes);
  // Each printed line as the screen shows it, the blanks at its end aside.
  std::vector<std::string> printed;
  for (std::size_t at = title; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      printed.push_back(bytes.substr(at));
      break;
    }
    std::string line = bytes.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    printed.push_back(line);
    at = end + 2;
  }
  const std::vector<std::string> expected = {"HISTORY", text(h, 4), "",         text(h, 6),
                                             "",        text(h, 8), text(h, 9), "\x0c"};
  EXPECT_EQ(printed, expected) << dump_bytes(bytes.substr(title));
  EXPECT_EQ(text(h, 8).substr(0, 7), "     7 ");
  EXPECT_EQ(text(h, 9).substr(0, 7), "     6 ");
  EXPECT_EQ(text(24), "Printed 2 tagged lines");
}

}  // namespace
}  // namespace crew
