/*
 * Runs record_posted_run over an in-memory file system. One test reads the history back and
 * compares the run's entry fact by fact; the other makes an operation on LOG.JSONL fail and checks
 * what the returned record says instead. Both go through the fixture's FaultFiles, which stands in
 * front of the MemoryFiles that hold the data.
 */
#include "save/posted_run.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "history/history.h"
#include "history/history_check.h"
#include "history/sha256.h"
#include "platform/fake/fault_files.h"
#include "platform/fake/memory_files.h"

namespace crew {
namespace {

struct PostedRunTest : ::testing::Test {
  PostedRunTest() {
    set_author({"jdoe", "Jane Doe", "OFFICE-1", "crewrun", "1.0"});
    // Differs from the bytes in run.files, so a hash taken from the disk instead of from the run's
    // own bytes would fail the comparison.
    memory.put("FORCE.INF", "\"gg\"\r\n");
    run.posted_as = "run sheet";
    run.permfirst = true;
    run.filled = 41;
    run.vacant = 3;
    // FORCE.INF as the run read it, since changed on the disk.
    run.files = {{DataFile::kForce, "\"ggk\"\r\n"}, {DataFile::kEmployees, std::nullopt}};
  }
  MemoryFiles memory;
  // Declared after `memory` because it is built from it, and members are initialized in order of
  // declaration.
  FaultFiles files{memory};
  PostedRun run;
};

TEST_F(PostedRunTest, TheRunIsRecordedWithItsAnswersFilesAndCounts) {
  const RunRecord r = record_posted_run(files, "EMPLFILE.INF", run);
  ASSERT_TRUE(r.recorded()) << r.why_not;
  History h(files, "EMPLFILE.INF");
  auto read = h.read();
  ASSERT_TRUE(read);
  const HistoryEntry& e = read->entries.back();
  EXPECT_EQ(e.seq, r.entry);
  EXPECT_EQ(e.hash, r.hash) << "what the page prints is the run's own entry";
  EXPECT_EQ(e.cause, "run posted");
  // The employees file given as nullopt appears with an empty hash, and shiftfirst, left at its
  // default, appears as "n".
  EXPECT_EQ(e.facts, (std::map<std::string, std::string>{{"EMPLFILE.INF", ""},
                                                         {"FORCE.INF", sha256_hex("\"ggk\"\r\n")},
                                                         {"filled", "41"},
                                                         {"permanent first", "y"},
                                                         {"posted as", "run sheet"},
                                                         {"shift first", "n"},
                                                         {"vacant", "3"}}));
  EXPECT_EQ(read->entries.front().cause, "first state") << "the history starts with the files";
  auto check = check_history(h);
  ASSERT_TRUE(check);
  EXPECT_TRUE(check->holds()) << "every state the run names is kept";
}

TEST_F(PostedRunTest, ARunThatCannotBeRecordedSaysWhyAndTheLatestEntry) {
  RunRecord first = record_posted_run(files, "EMPLFILE.INF", run);
  ASSERT_TRUE(first.recorded());
  // Set only after one run was recorded, so that there is an earlier entry whose number and hash
  // the failed record must give.
  files.fail_on(FileOp::kOther, "LOG.JSONL", EACCES);
  const RunRecord r = record_posted_run(files, "EMPLFILE.INF", run);
  EXPECT_FALSE(r.recorded());
  EXPECT_NE(r.why_not.find("Permission denied"), std::string::npos) << r.why_not;
  EXPECT_EQ(r.latest, first.entry);
  EXPECT_EQ(r.hash, first.hash);
}

}  // namespace
}  // namespace crew
