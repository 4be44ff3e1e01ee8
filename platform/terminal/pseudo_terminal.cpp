/*
 * Opens a pseudo-terminal and collects what is written to its terminal end, while the caller types
 * and resizes through the controller end. A reader thread appends the output under mutex_ and
 * signals arrived_, on which take_output() waits. The destructor stops that thread through a pipe.
 */
#include "platform/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

namespace crew {

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&controller_fd_, &terminal_fd_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  // The destructor does not run when a constructor throws, so both ends are closed here.
  if (::pipe(wake_fds_) != 0) {
    ::close(controller_fd_);
    ::close(terminal_fd_);
    throw std::runtime_error("cannot open a pipe");
  }
  // Started last, because the thread uses the descriptors at once.
  reader_ = std::thread([this] { read_loop(); });
}

PseudoTerminal::~PseudoTerminal() {
  char stop = 'x';
  (void)!::write(wake_fds_[1], &stop, 1);
  // Must come before the closes, or the thread could poll closed descriptors.
  reader_.join();
  ::close(wake_fds_[0]);
  ::close(wake_fds_[1]);
  ::close(terminal_fd_);
  ::close(controller_fd_);
}

void PseudoTerminal::read_loop() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{controller_fd_, POLLIN, 0}, {wake_fds_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked first: a stop wins over output still waiting, which is then dropped.
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    ssize_t n = ::read(controller_fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    {
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<std::size_t>(n));
      total_ += static_cast<std::size_t>(n);
    }
    arrived_.notify_all();
  }
}

void PseudoTerminal::type(std::string_view keys) {
  std::size_t done = 0;
  while (done < keys.size()) {
    ssize_t n = ::write(controller_fd_, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot type on the pseudo-terminal");
    done += static_cast<std::size_t>(n);
  }
}

void PseudoTerminal::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(controller_fd_, TIOCSWINSZ, &size);
  // The kernel signals only the terminal's own session, which a test is not.
  ::kill(::getpid(), SIGWINCH);
}

std::string PseudoTerminal::take_output(int quiet_ms) {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::size_t before = total_;
    // Every arrival starts the wait again. With quiet_ms 50 and bytes at 20 and 60 ms, it returns
    // at about 110 ms. total_ only grows, so comparing it also sees through false wake-ups.
    arrived_.wait_for(lock, std::chrono::milliseconds(quiet_ms), [&] { return total_ != before; });
    if (total_ == before) break;
  }
  std::string out;
  out.swap(output_);
  return out;
}

std::size_t PseudoTerminal::bytes_sent() {
  std::lock_guard lock(mutex_);
  // Counts from the start; take_output() does not lower it.
  return total_;
}

}  // namespace crew
