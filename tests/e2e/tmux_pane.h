#pragma once

// Helpers of the end-to-end tests: running a command without a shell, waiting
// for a condition, and a tmux pane of 80x25 whose screen is read back.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace crew {

inline constexpr auto kPatience = std::chrono::seconds(30);

struct CommandResult {
  int status = -1;     // exit status, or -1 when the command could not run
  std::string output;  // standard output and error together
};

// Runs a program (looked up on PATH) without a shell, with `input` (or
// nothing) on its standard input, and collects what it writes.
inline CommandResult run_command(const std::vector<std::string>& args,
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

inline bool tmux_installed() { return run_command({"tmux", "-V"}).status == 0; }

// Polls `done` until it holds or the patience runs out.
inline bool eventually(const std::function<bool()>& done) {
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
  // A key by its tmux name: "Up", "Down", "PageDown", "Home", "Escape" ...
  void key(const std::string& name) const { tmux({"send-keys", "-t", "crew", name}); }
  void command(const std::string& line) const {
    type(line);
    enter();
  }

 private:
  std::string socket_;
  bool started_ = false;
};

}  // namespace crew
