/*
 * Runs check_history on a history held in memory. The fixture appends four entries and keeps the
 * bytes they name; the tests then alter kept bytes, the log, or both, and look at the place and
 * wording of the faults.
 */
#include "history/history_check.h"

#include <gtest/gtest.h>

#include "history/sha256.h"
#include "platform/fake/memory_files.h"

namespace crew {
namespace {

// A history of three states of EMPLFILE.INF and a posted run that rests on
// the last, each state's bytes kept.
struct HistoryCheckTest : ::testing::Test {
  HistoryCheckTest() {
    set_author({"jdoe", "Jane Doe", "OFFICE-1", "SCHEDULE", "1.0"});
    std::string before;
    for (const char* bytes : {"first", "second", "third"}) {
      HistoryEntry e;
      e.cause = "saved in SCHEDULE";
      e.file = "EMPLFILE.INF";
      // The previous pass kept these bytes already, so this only gives their hash again, the same
      // as the previous entry's new_hash.
      if (!before.empty()) e.old_hash = *history.keep(before);
      e.new_hash = *history.keep(bytes);
      EXPECT_TRUE(history.append(e));
      before = bytes;
    }
    HistoryEntry run;
    run.cause = "run posted";
    // Only the hash is needed: the loop's last pass kept "third".
    run.facts["EMPLFILE.INF"] = sha256_hex("third");
    run.facts["FORCE.INF"] = *history.keep("force");
    // A fact whose key names no data file, so its value must not be taken for a state's hash.
    run.facts["filled"] = "12";
    EXPECT_TRUE(history.append(run));
  }
  static std::string kept_name(const std::string& bytes) {
    const std::string hash = sha256_hex(bytes);
    return "HISTORY\\KEPT\\" + hash.substr(0, 2) + "\\" + hash;
  }
  MemoryFiles files;
  History history{files, "EMPLFILE.INF"};
};

TEST_F(HistoryCheckTest, AHistoryWithEveryStateKeptHolds) {
  auto c = check_history(history);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->holds()) << c->faults.at(0);
  // The entries name seven states in all, but "first", "second" and "third" are each named twice.
  EXPECT_EQ(c->states, 4) << "first, second, third and the run's FORCE.INF, each once";
  EXPECT_EQ(c->first_at, 0);
}

TEST_F(HistoryCheckTest, AStateNotKeptOrKeptDamagedNamesTheFirstEntryThatNamesIt) {
  static const struct {
    const char* what;
    const char* state;  // the kept bytes tampered with
    bool removed;       // taken away, else changed
    std::int64_t first_at;
    const char* says;
  } cases[] = {
      {"the first state removed", "first", true, 1,
       "entry 1: the bytes of EMPLFILE.INF after it are not kept"},
      {"a state changed", "second", false, 2,
       "entry 2: the bytes of EMPLFILE.INF after it are kept damaged"},
      {"a state only a run names", "force", true, 4,
       "entry 4: the bytes of FORCE.INF it rests on are not kept"},
  };
  for (const auto& c : cases) {
    const std::string name = kept_name(c.state);
    // The original bytes are held so that the end of the pass can put them back and the next case
    // starts from a whole history.
    const std::string bytes = *files.get(name);
    if (c.removed) {
      files.remove(name);
    } else {
      files.put(name, bytes + "!");
    }
    auto check = check_history(history);
    ASSERT_TRUE(check) << c.what;
    EXPECT_FALSE(check->holds()) << c.what;
    EXPECT_EQ(check->first_at, c.first_at) << c.what;
    ASSERT_FALSE(check->faults.empty()) << c.what;
    // A match at position 0 is a test of the beginning; the message goes on with the start of the
    // hash.
    EXPECT_EQ(check->faults[0].rfind(c.says, 0), 0u) << c.what << ": " << check->faults[0];
    files.put(name, bytes);
  }
}

TEST_F(HistoryCheckTest, TheDamageOfTheLogComesAfterTheStatesBeforeIt) {
  std::string log = *files.get("HISTORY\\LOG.JSONL");
  // The entry's own hash is left as it was, so entry 4 no longer holds. Its states are not
  // checked, and the log's damage is the only fault.
  log.replace(log.find("\"filled\":\"12\""), 13, "\"filled\":\"13\"");
  files.put("HISTORY\\LOG.JSONL", log);
  auto c = check_history(history);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->faults.size(), 1u);
  EXPECT_EQ(c->first_at, 4);
  EXPECT_EQ(c->faults[0], "line 4 (entry 4): its hash is not its content's: it was changed");

  files.remove(kept_name("second"));
  c = check_history(history);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->faults.size(), 2u);
  EXPECT_EQ(c->first_at, 2) << "the first place that does not hold";
}

}  // namespace
}  // namespace crew
