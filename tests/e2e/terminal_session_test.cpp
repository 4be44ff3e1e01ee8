// The programs on a real terminal: SCHEDULE started from a shell in an 80x25
// tmux pane, driven with keys, its screen read back, and the terminal checked
// after it has ended. Skipped where tmux is not installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/fakes.h"

extern char** environ;

namespace crew {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

struct CommandResult {
  int status = -1;     // exit status, or -1 when the command could not run
  std::string output;  // standard output and error together
};

// Runs a program (looked up on PATH) without a shell, with `input` (or
// nothing) on its standard input, and collects what it writes.
CommandResult run_command(const std::vector<std::string>& args,
                          const char* input_path = "/dev/null") {
  CommandResult result;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_path, O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int err = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (err != 0) {
    ::close(out[0]);
    return result;
  }
  char buf[4096];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool tmux_installed() { return run_command({"tmux", "-V"}).status == 0; }

// Polls `done` until it holds or the patience runs out.
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return true;
}

// A tmux server of the test's own (its socket in the test directory, no
// configuration read) with one 80x25 session running an interactive shell
// whose prompt is "crew-e2e$ ".
class TmuxPane {
 public:
  TmuxPane(const std::string& socket, const std::string& workdir,
           const std::vector<std::string>& env)
      : socket_(socket) {
    std::vector<std::string> args = {"new-session", "-d", "-s", "crew", "-x",
                                     "80",          "-y", "25", "-c",   workdir};
    for (const std::string& e : env) {
      args.push_back("-e");
      args.push_back(e);
    }
    // As separate words, the shell is started directly: no login shell
    // between, whose profile could change the prompt or the environment.
    for (const char* word : {"bash", "--norc", "--noprofile", "-i"}) args.push_back(word);
    started_ = tmux(args).status == 0;
  }
  ~TmuxPane() { tmux({"kill-server"}); }

  bool started() const { return started_; }

  CommandResult tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"tmux", "-u", "-f", "/dev/null", "-S", socket_};
    all.insert(all.end(), args.begin(), args.end());
    return run_command(all);
  }

  // The pane's 25 rows as text (UTF-8).
  std::vector<std::string> rows() const {
    std::vector<std::string> lines;
    std::istringstream in(tmux({"capture-pane", "-p", "-t", "crew"}).output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string text() const {
    std::string all;
    for (const auto& r : rows()) all += r + "\n";
    return all;
  }
  bool shows(const std::string& what) const { return text().find(what) != std::string::npos; }
  // The row (1-25) that holds `what`, with the column (1-80) where it starts;
  // the column counts characters, not bytes.
  std::optional<std::pair<int, int>> find(const std::string& what) const {
    std::vector<std::string> r = rows();
    for (std::size_t i = 0; i < r.size(); ++i) {
      std::size_t at = r[i].find(what);
      if (at == std::string::npos) continue;
      int column = 1;
      for (std::size_t b = 0; b < at; ++b) {
        if ((static_cast<unsigned char>(r[i][b]) & 0xC0) != 0x80) ++column;
      }
      return std::make_pair(static_cast<int>(i) + 1, column);
    }
    return std::nullopt;
  }
  // A pane variable such as alternate_on or cursor_flag.
  std::string variable(const std::string& name) const {
    std::string v = tmux({"display-message", "-p", "-t", "crew", "#{" + name + "}"}).output;
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    return v;
  }

  void type(const std::string& text) const { tmux({"send-keys", "-t", "crew", "-l", text}); }
  void enter() const { tmux({"send-keys", "-t", "crew", "Enter"}); }
  void command(const std::string& line) const {
    type(line);
    enter();
  }

 private:
  std::string socket_;
  bool started_ = false;
};

struct TerminalSessionTest : ::testing::Test {
  void SetUp() override {
    if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    work = dir.make_subdir("work");
    bin = dir.make_subdir("bin");
    log = dir.path() + "/started";
    pane.emplace(dir.path() + "/tmux.socket", work,
                 std::vector<std::string>{
                     "PS1=crew-e2e$ ",
                     "HISTFILE=",
                     "LC_ALL=C.UTF-8",
                     "TERM=tmux-256color",
                     "CREW_DRIVE_B=" + bin,
                     "CREW_PRINTER=" + dir.path() + "/printed",
                 });
    ASSERT_TRUE(pane->started()) << "tmux did not start a session";
    ASSERT_TRUE(eventually([&] { return pane->shows("crew-e2e$"); })) << pane->text();
    ASSERT_NO_FATAL_FAILURE(save_terminal_modes("stty.before"));
  }

  // The pane's terminal modes (stty -a) into a file of the test directory;
  // the file appears only once it is whole.
  void save_terminal_modes(const std::string& name) {
    const std::string path = dir.path() + "/" + name;
    pane->command("stty -a > " + path + ".part && mv " + path + ".part " + path);
    ASSERT_TRUE(eventually([&] { return dir.read(name).has_value(); })) << pane->text();
  }

  // A program file in the drive B directory that notes its start in the log
  // and becomes `real`.
  void logging_program(const std::string& name, const std::string& real) {
    dir.write("bin/" + name, "#!/bin/sh\necho " + name + " >> " + log + "\nexec " + real + "\n");
    ::chmod((bin + "/" + name).c_str(), 0755);
  }

  std::string started() const { return dir.read("started").value_or(""); }

  // The terminal is as it was before the program ran: the modes, the normal
  // screen, a visible cursor, and nothing of the program left in the pane.
  void expect_terminal_given_back() {
    ASSERT_NO_FATAL_FAILURE(save_terminal_modes("stty.after"));
    EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
    EXPECT_EQ(pane->variable("alternate_on"), "0");
    EXPECT_EQ(pane->variable("cursor_flag"), "1");
    EXPECT_FALSE(pane->shows("WORK FORCE SCHEDULER")) << pane->text();
    EXPECT_FALSE(pane->shows("QUIT the program")) << pane->text();
  }

  bool menu_shown() const {
    return pane->shows("* WORK FORCE SCHEDULER *") && pane->shows("QUIT the program altogether");
  }

  TempDir dir;
  std::string work, bin, log;
  std::optional<TmuxPane> pane;
};

TEST_F(TerminalSessionTest, ScheduleHandsOverToCrewsetAndBackAndQuitsCleanly) {
  // The programs are found on drive B: a started program notes itself there
  // and goes on as the real one. An empty work force makes CREWSET return to
  // SCHEDULE by itself.
  dir.write("work/DEFAULT.INF", "9\r\n\"7\",\"0\",\"15\",\"n\",\"B:\",\"\",\"\",\"\",\"n\"\r\n");
  dir.write("work/FORCE.INF", "\"\"\r\n");
  logging_program("CREWSET", CREW_CREWSET_PROGRAM);
  logging_program("SCHEDULE", CREW_SCHEDULE_PROGRAM);

  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  EXPECT_EQ(pane->variable("alternate_on"), "1");
  EXPECT_EQ(pane->find("* WORK FORCE SCHEDULER *"), std::make_pair(2, 29));
  EXPECT_EQ(pane->find("Schedule the work force"), std::make_pair(5, 29));
  EXPECT_EQ(pane->find("Print data file information"), std::make_pair(6, 27));
  EXPECT_EQ(pane->find("QUIT the program altogether"), std::make_pair(8, 27));
  EXPECT_EQ(pane->find("\u2554\u2550\u2550"), std::make_pair(1, 27));  // the frame

  pane->type("s");
  ASSERT_TRUE(eventually([&] { return started().find("CREWSET") != std::string::npos; }))
      << pane->text();
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << "SCHEDULE did not come back\n"
                                                        << pane->text();
  pane->type("q");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=0"); })) << pane->text();
  expect_terminal_given_back();
  EXPECT_EQ(dir.read("printed"), std::nullopt) << "nothing was printed";
}

TEST_F(TerminalSessionTest, TheErrorStopGivesTheTerminalBackBeforeItsMessage) {
  // Drive Q is not mapped: the hand-off cannot find CREWSET there.
  dir.write("work/DEFAULT.INF", "5\r\n\"7\",\"0\",\"15\",\"n\",\"Q:\"\r\n");
  pane->command(std::string(CREW_SCHEDULE_PROGRAM) + "; echo \"exit=$?\"");
  ASSERT_TRUE(eventually([&] { return menu_shown(); })) << pane->text();
  pane->type("s");
  ASSERT_TRUE(eventually([&] { return pane->shows("exit=1"); })) << pane->text();
  EXPECT_TRUE(pane->shows("schedule: File not found (Q:CREWSET)")) << pane->text();
  expect_terminal_given_back();
}

TEST(ProgramStart, WithoutATerminalTheProgramSaysSoAndFails) {
  CommandResult r = run_command({CREW_SCHEDULE_PROGRAM});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("schedule: standard input is not a terminal"), std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace crew
