/*
 * Runs the recording against files in memory and then reads the whole log back to check the order,
 * causes and field changes of its entries. The workplace starts with two data files, so a new
 * history opens with two first states and the first change or event is entry 3. Files are changed
 * behind the history's back with files.put, which records nothing, while save goes through the
 * real saving code and its record.
 */
#include "save/history_record.h"

#include <gtest/gtest.h>

#include "history/sha256.h"
#include "platform/fake/memory_files.h"
#include "save/save.h"

namespace crew {
namespace {

struct HistoryRecordTest : ::testing::Test {
  HistoryRecordTest() {
    // The author is set outside the fixture's own members, and the entries made later carry it,
    // which the first test checks by login.
    set_author({"jdoe", "Jane Doe", "OFFICE-1", "SCHEDULE", "1.0"});
    files.put("DEFAULT.INF", "4,\"7\",\"0\",\"14\",\"n\"");
    files.put("FORCE.INF", "\"gg\"\r\n");
  }
  std::vector<HistoryEntry> entries() {
    auto r = History(files, "FORCE.INF").read();
    EXPECT_TRUE(r);
    // An empty `damage` is expected in each test that reads the log, so a badly written log fails
    // here even when its entries look right.
    EXPECT_EQ(r->damage, "");
    return r ? r->entries : std::vector<HistoryEntry>{};
  }
  SaveResult save(const std::string& name, const std::string& bytes) {
    // Read afresh for each save, so the save's check against the disk passes even after a test has
    // changed the file by hand.
    KeptFile kept = *read_kept_file(files, name);
    return save_kept_file(files, kept, bytes, "work force entered in CREWSET");
  }
  MemoryFiles files;
};

TEST_F(HistoryRecordTest, TheFirstSaveStartsTheHistoryWithTheFilesAsTheyAre) {
  ASSERT_TRUE(save("FORCE.INF", "\"ggk\"\r\n").saved());
  const std::vector<HistoryEntry> e = entries();
  // Two first states, for DEFAULT.INF and FORCE.INF, and the save; data files that are not there
  // add nothing.
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].cause, "first state");
  EXPECT_EQ(e[0].file, "DEFAULT.INF");
  EXPECT_EQ(e[1].cause, "first state");
  EXPECT_EQ(e[1].file, "FORCE.INF");
  EXPECT_EQ(e[1].new_hash, sha256_hex("\"gg\"\r\n"));
  EXPECT_EQ(e[2].cause, "work force entered in CREWSET");
  EXPECT_EQ(e[2].author.login, "jdoe");
  EXPECT_EQ(e[2].old_hash, sha256_hex("\"gg\"\r\n"));
  EXPECT_EQ(e[2].new_hash, sha256_hex("\"ggk\"\r\n"));
  // The field is shown as numbers, one for each letter of the file: g is 3 and k is 7, so "ggk"
  // reads "3 3 7".
  EXPECT_EQ(e[2].changes, (std::vector<FieldChange>{{"work force", "tasks", "3 3", "3 3 7"}}));
  // Every state's bytes can be had back.
  History h(files, "FORCE.INF");
  EXPECT_EQ(h.kept(e[2].old_hash).value(), std::optional<std::string>("\"gg\"\r\n"));
  EXPECT_EQ(h.kept(e[2].new_hash).value(), std::optional<std::string>("\"ggk\"\r\n"));
}

TEST_F(HistoryRecordTest, AChangeMadeOutsideTheFamilyIsRecordedFieldByField) {
  ASSERT_TRUE(save("FORCE.INF", "\"ggk\"\r\n").saved());
  // The save's own entry already holds the hash of the file on disk, so a program's own save is
  // not taken for an outside change.
  EXPECT_EQ(record_outside_changes(files, "FORCE.INF").value(), 0);
  files.put("DEFAULT.INF", "4,\"7\",\"0\",\"14\",\"y\"");  // edited by hand
  EXPECT_EQ(record_outside_changes(files, "FORCE.INF").value(), 1);
  EXPECT_EQ(record_outside_changes(files, "FORCE.INF").value(), 0) << "recorded once";
  const std::vector<HistoryEntry> e = entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[3].cause, "changed outside the family");
  EXPECT_EQ(e[3].file, "DEFAULT.INF");
  EXPECT_EQ(e[3].changes, (std::vector<FieldChange>{{"item 4", "Sound", "n", "y"}}));
  // One edited by hand before a save is recorded before the save.
  files.put("FORCE.INF", "\"g\"\r\n");
  ASSERT_TRUE(save("FORCE.INF", "\"gh\"\r\n").saved());
  const std::vector<HistoryEntry> after = entries();
  // The four entries from before, then the edit by hand and the save. The edit goes from "ggk" to
  // "g" and the save from "g" to "gh", so each entry starts where the one before it ended.
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after[4].cause, "changed outside the family");
  EXPECT_EQ(after[4].changes, (std::vector<FieldChange>{{"work force", "tasks", "3 3 7", "3"}}));
  EXPECT_EQ(after[5].changes, (std::vector<FieldChange>{{"work force", "tasks", "3", "3 4"}}));
}

TEST_F(HistoryRecordTest, AChangeRecordedThatNeverReachedItsFileIsSaidSo) {
  ASSERT_TRUE(save("FORCE.INF", "\"ggk\"\r\n").saved());
  // The next save's record is made, and the program ends before the rename.
  ASSERT_TRUE(record_change(files, "FORCE.INF", std::string("\"ggk\"\r\n"),
                            std::string("\"k\"\r\n"), "work force entered in CREWSET"));
  EXPECT_EQ(record_outside_changes(files, "FORCE.INF").value(), 1);
  const std::vector<HistoryEntry> e = entries();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[4].cause, "save not made");
  // Entries 1 and 2 are the first states, 3 is the save and 4 the change that never arrived.
  EXPECT_EQ(e[4].facts.at("entry"), "4");
  // The last state falls back to the bytes of entry 3, although entry 4 named newer ones.
  EXPECT_EQ(History(files, "FORCE.INF").last_state("FORCE.INF").value(),
            std::optional(sha256_hex("\"ggk\"\r\n")));
}

TEST_F(HistoryRecordTest, AnEventFollowsTheStatesItRestsOn) {
  HistoryEntry run;
  run.cause = "run posted";
  run.facts["FORCE.INF"] = sha256_hex("\"gg\"\r\n");
  // These bytes are in no file of the folder; the hash can be looked up later only because they
  // are passed among the states.
  run.facts["EMPLFILE.INF"] = sha256_hex("records read");
  // No history yet: it starts with the files as they are.
  auto made = record_event(files, "FORCE.INF", run, {"records read"});
  ASSERT_TRUE(made);
  std::vector<HistoryEntry> e = entries();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].cause, "first state");
  EXPECT_EQ(e[2].cause, "run posted");
  EXPECT_EQ(*made, e[2]);
  History h(files, "FORCE.INF");
  EXPECT_EQ(h.kept(sha256_hex("records read")).value(), std::optional<std::string>("records read"));
  // A file changed by hand since is recorded before the next event.
  files.put("FORCE.INF", "\"k\"\r\n");
  ASSERT_TRUE(record_event(files, "FORCE.INF", run, {}));
  e = entries();
  // Three entries from the first event, then the edit by hand and the second event.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[3].cause, "changed outside the family");
  EXPECT_EQ(e[4].cause, "run posted");
}

TEST_F(HistoryRecordTest, AWorkplaceWithoutAHistoryIsLeftWithout) {
  EXPECT_EQ(record_outside_changes(files, "FORCE.INF").value(), 0);
  // Looking for outside changes must not create the log as a side effect.
  EXPECT_EQ(files.get("HISTORY\\LOG.JSONL"), nullptr);
}

}  // namespace
}  // namespace crew
