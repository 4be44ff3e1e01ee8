#pragma once

// Helpers of the end-to-end tests: running a command without a shell, waiting
// for a condition, and a tmux pane of 80x25 whose screen is read back.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/run_command.h"

namespace crew {

inline constexpr auto kPatience = std::chrono::seconds(30);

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
// configuration read) with one session of 80x25 (or `rows` rows) running an
// interactive shell whose prompt is "crew-e2e$ ".
class TmuxPane {
 public:
  TmuxPane(const std::string& socket, const std::string& workdir,
           const std::vector<std::string>& env, int rows = 25)
      : socket_(socket) {
    std::vector<std::string> args = {"new-session",        "-d", "-s",   "crew", "-x", "80", "-y",
                                     std::to_string(rows), "-c", workdir};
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

  // The pane's rows as text (UTF-8).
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
  // The status that `echo "exit=$?"` showed after the program, once it has:
  // "exit=" followed by digits (the command line itself shows "exit=$?").
  std::optional<int> exit_status() const {
    const std::string t = text();
    for (std::size_t at = t.find("exit="); at != std::string::npos; at = t.find("exit=", at + 1)) {
      std::size_t end = at + 5;
      while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
      if (end > at + 5) return std::stoi(t.substr(at + 5, end - at - 5));
    }
    return std::nullopt;
  }

  // The pane's text with the lines that wrapped at the edge joined again.
  std::string joined_text() const {
    return tmux({"capture-pane", "-p", "-J", "-t", "crew"}).output;
  }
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

  // The process ids of the children of the pane's shell: the program it runs.
  std::vector<pid_t> programs() const {
    const std::string shell = variable("pane_pid");
    std::ifstream in("/proc/" + shell + "/task/" + shell + "/children");
    std::vector<pid_t> ids;
    for (pid_t id; in >> id;) ids.push_back(id);
    return ids;
  }

  void type(const std::string& text) const { tmux({"send-keys", "-t", "crew", "-l", text}); }
  void enter() const { tmux({"send-keys", "-t", "crew", "Enter"}); }
  // A key by its tmux name: "Up", "Down", "PageDown", "Home", "Escape" ...
  void key(const std::string& name) const { tmux({"send-keys", "-t", "crew", name}); }
  // Bytes as a terminal sends them, whatever tmux's own keys would send:
  // "\x1b[1~" is Home in the VT220 form.
  void bytes(const std::string& sent) const {
    std::vector<std::string> args = {"send-keys", "-t", "crew", "-H"};
    static const char* const kHex = "0123456789abcdef";
    for (unsigned char c : sent) {
      args.push_back(std::string{kHex[c >> 4], kHex[c & 15]});
    }
    tmux(args);
  }
  void command(const std::string& line) const {
    type(line);
    enter();
  }

 private:
  std::string socket_;
  bool started_ = false;
};

}  // namespace crew
