// Two hosts on one machine, as two UTS namespaces with host names of their
// own (unshare --uts, in a user namespace when not run as root): a lock of
// the other host is never taken, even once its program is gone; a lock that
// an ended program of this host left is taken over, and that is recorded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "history/history.h"
#include "platform/fake/fakes.h"
#include "tests/support/run_command.h"

namespace crew {
namespace {

// The words that run a command in a UTS namespace of its own, or nothing
// when namespaces cannot be made here.
std::vector<std::string> namespace_words() {
  for (std::vector<std::string> words : {std::vector<std::string>{"unshare", "-U", "-r", "--uts"},
                                         std::vector<std::string>{"unshare", "--uts"}}) {
    std::vector<std::string> probe = words;
    for (const char* w : {"sh", "-c", "hostname crew-probe"}) probe.push_back(w);
    if (run_command(probe).status == 0) return words;
  }
  return {};
}

// The lock probe on the host `host`: running, its standard input and output
// ours.
class OnHost {
 public:
  OnHost(const std::vector<std::string>& unshare, const std::string& host, const std::string& dir,
         const std::string& mode) {
    std::vector<std::string> args = unshare;
    for (const std::string& w :
         {std::string("sh"), std::string("-c"), std::string("hostname \"$0\" && exec \"$@\""), host,
          std::string(CREW_LOCK_PROBE), dir, mode, std::string("EMPLFILE.INF")}) {
      args.push_back(w);
    }
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~OnHost() {
    if (to_ >= 0) ::close(to_);
    if (from_ >= 0) ::close(from_);
    wait();
  }
  // What it said, up to its line "held" or its end.
  std::string said() {
    std::string text;
    char ch;
    while (::read(from_, &ch, 1) == 1) {
      text += ch;
      if (text.ends_with("held\n")) break;
    }
    return text;
  }
  // Ends it as a crash would: its lock stays behind.
  void kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    wait();
  }

 private:
  void wait() {
    if (pid_ <= 0) return;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

struct TwoHostsTest : ::testing::Test {
  void SetUp() override {
    unshare = namespace_words();
    if (unshare.empty()) {
      const char* ci = std::getenv("CI");
      const std::string need =
          "two hosts need UTS namespaces: unshare (util-linux) with unprivileged user "
          "namespaces (sysctl kernel.unprivileged_userns_clone=1), or root";
      if (ci && std::string(ci) == "true") FAIL() << need;
      GTEST_SKIP() << need;
    }
    dir.write("EMPLFILE.INF", std::string(128, ' '));
  }
  std::vector<HistoryEntry> entries() {
    FakeFiles files(dir.path());
    auto r = History(files, "EMPLFILE.INF").read();
    return r ? r->entries : std::vector<HistoryEntry>{};
  }
  std::vector<std::string> unshare;
  TempDir dir;
};

TEST_F(TwoHostsTest, ALockOfTheOtherHostIsNeverTaken) {
  OnHost office2(unshare, "OFFICE-2", dir.path(), "hold");
  ASSERT_EQ(office2.said(), "held\n");
  const std::string lock = dir.read("EMPLFILE.LCK").value_or("");
  ASSERT_NE(lock.find("\"host\":\"OFFICE-2\""), std::string::npos) << lock;
  {
    OnHost office1(unshare, "OFFICE-1", dir.path(), "take");
    EXPECT_TRUE(office1.said().starts_with("holder ")) << "held by another host while it runs";
  }
  // Its program gone, the lock is still the other host's: this host cannot
  // tell that process's fate, so it never takes the lock unasked.
  office2.kill();
  OnHost office1(unshare, "OFFICE-1", dir.path(), "take");
  const std::string said = office1.said();
  EXPECT_TRUE(said.starts_with("holder ")) << said;
  EXPECT_NE(said.find(" OFFICE-2\n"), std::string::npos) << said;
  EXPECT_EQ(dir.read("EMPLFILE.LCK").value_or(""), lock);
  EXPECT_TRUE(entries().empty()) << "nothing taken over, nothing recorded";
}

TEST_F(TwoHostsTest, AStaleLockOfThisHostIsTakenOverAndRecorded) {
  OnHost crashed(unshare, "OFFICE-1", dir.path(), "hold");
  ASSERT_EQ(crashed.said(), "held\n");
  crashed.kill();
  ASSERT_TRUE(dir.read("EMPLFILE.LCK")) << "a crash leaves the lock behind";
  OnHost office1(unshare, "OFFICE-1", dir.path(), "take");
  const std::string said = office1.said();
  EXPECT_TRUE(said.starts_with("stale OFFICE-1 ")) << said;
  EXPECT_TRUE(said.ends_with("held\n")) << said;
  const std::vector<HistoryEntry> e = entries();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().cause, "stale lock taken over");
  EXPECT_EQ(e.back().facts.at("host"), "OFFICE-1");
  EXPECT_EQ(e.back().author.host, "OFFICE-1");
}

}  // namespace
}  // namespace crew
