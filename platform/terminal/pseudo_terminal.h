#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace crew {

// A pseudo-terminal for tests and benchmarks: a Terminal runs on terminal_fd()
// while the test types keys and collects everything sent to the terminal,
// which a reader thread takes in as it comes.
class PseudoTerminal {
 public:
  // Throws std::runtime_error when no pseudo-terminal can be opened.
  explicit PseudoTerminal(int rows = 25, int columns = 80);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The terminal side, where the program reads keys and writes its output.
  int terminal_fd() const { return terminal_fd_; }

  // Sends bytes as if the user typed them.
  void type(std::string_view keys);
  // Changes the terminal's size (the program learns of it by SIGWINCH).
  void resize(int rows, int columns);

  // Everything sent to the terminal since the last call, once nothing more
  // has come for `quiet_ms` milliseconds.
  std::string take_output(int quiet_ms = 50);
  // The number of bytes sent to the terminal so far.
  std::size_t bytes_sent();

 private:
  void read_loop();

  int controller_fd_ = -1;
  int terminal_fd_ = -1;
  int wake_fds_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string output_;
  std::size_t total_ = 0;
  std::thread reader_;
};

}  // namespace crew
