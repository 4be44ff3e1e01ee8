/*
 * Checks taking, sharing, refusing and taking over locks, and the text shown for a holder, against
 * files kept in memory. The fixture makes this process jdoe on OFFICE-1, and lock_of plants a lock
 * file of rroe under a chosen host, process id and start. Those three values decide whether
 * take_lock refuses the lock or replaces it.
 */
#include "history/lock_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/fake/memory_files.h"
#include "platform/posix/process_facts.h"

namespace crew {
namespace {

using json = nlohmann::json;

struct LockFileTest : ::testing::Test {
  LockFileTest() { set_author({"jdoe", "Jane Doe", "OFFICE-1", "SCHEDULE", "1.0"}); }
  // A lock file of another holder, as its program would have written it.
  void lock_of(const std::string& host, std::int64_t pid, std::int64_t started) {
    json j = {{"login", "rroe"},  {"name", "Rick Roe"}, {"host", host},
              {"pid", pid},       {"started", started}, {"program", "SCHEDULE"},
              {"version", "1.0"}, {"doing", "edited"},  {"since", 1000}};
    files.put("EMPLFILE.LCK", j.dump() + "\n");
  }
  MemoryFiles files;
};

TEST_F(LockFileTest, ALockSaysWhoHoldsTheFileAndIsGivenBack) {
  {
    LockResult r = take_lock(files, "EMPLFILE.INF", "edited");
    ASSERT_TRUE(r.held);
    const json j = json::parse(*files.get("EMPLFILE.LCK"));
    EXPECT_EQ(j["login"], "jdoe");
    EXPECT_EQ(j["name"], "Jane Doe");
    EXPECT_EQ(j["host"], "OFFICE-1");
    EXPECT_EQ(j["pid"], this_process_id());
    EXPECT_EQ(j["program"], "SCHEDULE");
    EXPECT_EQ(j["doing"], "edited");
    // Taken again by this process: held, and given back with the first.
    {
      // The lower-case name must lead to the same lock file. This second HeldLock does not own it,
      // so the end of the inner block removes nothing.
      LockResult again = take_lock(files, "emplfile.inf", "saved");
      EXPECT_TRUE(again.held);
    }
    EXPECT_NE(files.get("EMPLFILE.LCK"), nullptr) << "the first holder still holds it";
  }
  EXPECT_EQ(files.get("EMPLFILE.LCK"), nullptr);
}

TEST_F(LockFileTest, AnotherHostsLockIsNeverTakenWithoutAsking) {
  // The id and start play no part here, because is_stale returns false as soon as the host
  // differs.
  lock_of("OFFICE-2", 4242, 77);
  LockResult r = take_lock(files, "EMPLFILE.INF", "edited");
  EXPECT_FALSE(r.held);
  ASSERT_TRUE(r.holder);
  EXPECT_EQ(r.holder->author.name, "Rick Roe");
  EXPECT_EQ(r.holder->author.host, "OFFICE-2");
  EXPECT_FALSE(is_stale(*r.holder));
  // Taken over only while it is still that holder's.
  LockHolder other = *r.holder;
  // One second's difference in `since` makes it another lock to take_over, which then leaves the
  // file alone.
  other.since += 1;
  EXPECT_FALSE(take_over(files, "EMPLFILE.INF", "edited", other).held);
  LockResult taken = take_over(files, "EMPLFILE.INF", "edited", *r.holder);
  ASSERT_TRUE(taken.held);
  ASSERT_TRUE(taken.stale);
  EXPECT_EQ(json::parse(*files.get("EMPLFILE.LCK"))["login"], "jdoe");
}

TEST_F(LockFileTest, AStaleLockOfThisHostIsTakenOver) {
  // A process id that no process has, and this process's id with another start.
  for (auto [pid, started] :
       {std::pair<std::int64_t, std::int64_t>{999999999, 5}, {this_process_id(), -1}}) {
    lock_of("OFFICE-1", pid, started);
    LockResult r = take_lock(files, "EMPLFILE.INF", "edited");
    ASSERT_TRUE(r.held) << pid;
    ASSERT_TRUE(r.stale) << pid;
    EXPECT_EQ(r.stale->author.login, "rroe");
    // Gives the lock back now, so that the removal can be checked while `r` is still in scope.
    r.held.reset();
    EXPECT_EQ(files.get("EMPLFILE.LCK"), nullptr);
  }
}

TEST_F(LockFileTest, ALockFileOfUnknownFormIsHeldByAnUnknownHolder) {
  // Not JSON, so parsing throws and the holder comes back with `known` false; the file must be
  // left untouched.
  files.put("EMPLFILE.LCK", "locked by hand\n");
  LockResult r = take_lock(files, "EMPLFILE.INF", "edited");
  EXPECT_FALSE(r.held);
  ASSERT_TRUE(r.holder);
  EXPECT_FALSE(r.holder->known);
  EXPECT_EQ(holder_text("EMPLFILE.INF", *r.holder, 0),
            "EMPLFILE.INF is locked by a holder its lock file EMPLFILE.LCK does not name");
  EXPECT_EQ(*files.get("EMPLFILE.LCK"), "locked by hand\n");
}

TEST_F(LockFileTest, TheHolderAsTheUserReadsIt) {
  LockHolder h;
  h.author = {"jdoe", "Jane Doe", "OFFICE-2", "SCHEDULE", "1.0"};
  h.doing = "edited";
  h.since = seconds_now();
  // 12 * 60 + 30 is 750 seconds, which rounds down to 12 minutes.
  const std::string text = holder_text("B:DATA\\emplfile.inf", h, h.since + 12 * 60 + 30);
  // Only the beginning and the end are compared, since the clock time between them depends on the
  // moment and the time zone of the run.
  EXPECT_EQ(text.substr(0, 55), "EMPLFILE.INF is being edited by Jane Doe (jdoe) on OFFI");
  EXPECT_TRUE(text.ends_with(" (12 minutes)")) << text;
  // With no full name the login stands alone, without parentheses.
  h.author.name.clear();
  EXPECT_NE(holder_text("FORCE.INF", h, h.since + 60).find("by jdoe on OFFICE-2 since "),
            std::string::npos);
  EXPECT_TRUE(holder_text("FORCE.INF", h, h.since + 60).ends_with(" (1 minute)"));
}

}  // namespace
}  // namespace crew
