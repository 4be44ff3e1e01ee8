/*
 * Checks undoing one entry and restoring files, end to end on files held in memory. The fixture
 * puts two files in place directly, so the history starts with the first save, which records their
 * first states as entries 1 and 2 before its own change as entry 3. The entry numbers in the tests
 * rest on that order.
 */
#include "save/undo.h"

#include <gtest/gtest.h>

#include "history/history.h"
#include "platform/fake/memory_files.h"

namespace crew {
namespace {

struct UndoTest : ::testing::Test {
  UndoTest() {
    set_author({"jdoe", "Jane Doe", "OFFICE-1", "SCHEDULE", "1.0"});
    files.put("DEFAULT.INF", "4\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"n\"\r\n");
    files.put("FORCE.INF", "\"gg\"\r\n");
  }
  // Reads the file afresh for the save, so the state it is checked against is the current one. A
  // failed ASSERT here leaves this helper, not the test that called it.
  void save(const std::string& name, const std::string& bytes) {
    KeptFile kept = *read_kept_file(files, name);
    ASSERT_TRUE(save_kept_file(files, kept, bytes, "a test").saved());
  }
  std::vector<HistoryEntry> entries() { return History(files, "DEFAULT.INF").read()->entries; }
  MemoryFiles files;
};

TEST_F(UndoTest, AnEntrysFieldsGoBackAndLaterChangesToOthersStay) {
  // Entries 1 and 2: the first state; 3 switches the sound on; 4 the colour.
  save("DEFAULT.INF", "4\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"y\"\r\n");
  save("DEFAULT.INF", "4\r\n\"15\"\r\n\"0\"\r\n\"14\"\r\n\"y\"\r\n");
  ASSERT_EQ(entries().size(), 4u);
  // Entry 3 changed item 4 and entry 4 item 1, so "n" comes back while "15" stays.
  const UndoResult r = undo_entry(files, "DEFAULT.INF", 3);
  ASSERT_TRUE(r.undone()) << r.why;
  EXPECT_EQ(*files.get("DEFAULT.INF"), "4\r\n\"15\"\r\n\"0\"\r\n\"14\"\r\n\"n\"\r\n");
  const std::vector<HistoryEntry> e = entries();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[4].cause, "undo of entry 3");
  EXPECT_EQ(e[4].changes, (std::vector<FieldChange>{{"item 4", "Sound", "y", "n"}}));
}

TEST_F(UndoTest, AFieldChangedAgainSinceIsRefusedByName) {
  save("DEFAULT.INF", "4\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"y\"\r\n");
  // From "y" to "Y": a change of case alone is enough to block the undo.
  save("DEFAULT.INF", "4\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"Y\"\r\n");
  const std::string now = *files.get("DEFAULT.INF");
  const UndoResult r = undo_entry(files, "DEFAULT.INF", 3);
  EXPECT_FALSE(r.undone());
  // The three values are the entry's own "y", the "n" before it and the "Y" there now.
  EXPECT_EQ(r.refused, (std::vector<MergeConflict>{{"item 4", "value", "y", "n", "Y"}}));
  EXPECT_EQ(*files.get("DEFAULT.INF"), now);
  EXPECT_EQ(entries().size(), 4u) << "nothing recorded";
  EXPECT_EQ(undo_entry(files, "DEFAULT.INF", 1).why,
            "entry 1 is the first state of DEFAULT.INF in the history: there is nothing before "
            "it to go back to");
  EXPECT_EQ(undo_entry(files, "DEFAULT.INF", 9).why, "the history has no entry 9");
}

TEST_F(UndoTest, EveryFileComesBackAsItWasAsOfAnEntry) {
  const std::string defaults_then = *files.get("DEFAULT.INF");
  const std::string force_then = *files.get("FORCE.INF");
  save("DEFAULT.INF", "4\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"y\"\r\n");
  save("FORCE.INF", "\"ggk\"\r\n");
  files.put("FORCE.INF", "\"k\"\r\n");  // and by hand
  // As of entry 2, the first state of both files.
  auto plan = restore_plan(files, "DEFAULT.INF", 2, std::nullopt);
  ASSERT_TRUE(plan) << plan.fault();
  ASSERT_EQ(plan->size(), 2u);
  EXPECT_EQ((*plan)[0].changes, (std::vector<FieldChange>{{"item 4", "Sound", "y", "n"}}));
  // The value now, "7", is that of "k" on disk and not of "ggk", the last state saved: the plan
  // compares with the file itself.
  EXPECT_EQ((*plan)[1].changes, (std::vector<FieldChange>{{"work force", "tasks", "7", "3 3"}}));
  const std::vector<SaveResult> done = restore(files, *plan, 2);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_TRUE(done[0].saved() && done[1].saved());
  EXPECT_EQ(*files.get("DEFAULT.INF"), defaults_then) << "byte for byte";
  EXPECT_EQ(*files.get("FORCE.INF"), force_then);
  const std::vector<HistoryEntry> e = entries();
  EXPECT_EQ(e.back().cause, "restore as of entry 2");
  // The change by hand was recorded before it was restored over.
  EXPECT_EQ(e[e.size() - 2].cause, "changed outside the family");
  // Nothing more to do now.
  EXPECT_TRUE(restore_plan(files, "DEFAULT.INF", 2, std::nullopt)->empty());
}

}  // namespace
}  // namespace crew
