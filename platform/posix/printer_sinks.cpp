#include "platform/posix/printer_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/end_request.h"
#include "platform/fatal_stop.h"
#include "platform/posix/write_all.h"

extern char** environ;

namespace crew {

namespace {

// How long the program waits between looks at end_request() while the
// printer is not ready, and how long an ended command has to go after
// SIGTERM before it is killed.
constexpr int kWaitSliceMs = 20;
constexpr int kGraceMs = 500;

void sleep_slice() {
  timespec slice{0, kWaitSliceMs * 1000000L};
  ::nanosleep(&slice, nullptr);
}

// `write` (a write into a pipe or FIFO whose reader may have gone, giving an
// errno value or 0) with SIGPIPE, which would kill the program before it
// could say anything, held back and taken away again, so that the failure
// arrives as EPIPE alone.
template <typename Write>
int with_pipe_signal_held(Write write) {
  sigset_t pipe_set;
  sigset_t old_mask;
  sigset_t pending;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_set, &old_mask);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  const int err = write();
  if (err == EPIPE && !was_pending) {
    timespec no_wait{0, 0};
    while (::sigtimedwait(&pipe_set, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return err;
}

// write_all_waiting() into a pipe or FIFO whose reader may have gone.
int write_all_to_pipe(int fd, std::string_view bytes) {
  return with_pipe_signal_held([&] { return write_all_waiting(fd, bytes); });
}

bool under_dev(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

// The first line of a command's output, at most kFirstLine bytes, without
// the blanks at its end.
constexpr std::size_t kFirstLine = 200;

std::string first_line_of(std::string s) {
  const std::size_t end = s.find_first_of("\r\n");
  if (end != std::string::npos) s.resize(end);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

// ---- FilePrinterSink

FilePrinterSink::FilePrinterSink(std::string path) : path_(std::move(path)) {}

FilePrinterSink::~FilePrinterSink() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) open_file();
  if (int e = write_all_to_pipe(fd_, bytes)) fail(e);
}

void FilePrinterSink::open_file() {
  // Without blocking: a FIFO without a reader, or a device that is not ready,
  // is waited for here in slices, so that a signal can end the wait.
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    if (under_dev(path_)) fail(ENODEV);
    flags |= O_CREAT;
  }
  for (;;) {
    fd_ = ::open(path_.c_str(), flags, 0666);
    if (fd_ >= 0) return;
    if (errno != ENXIO && errno != EINTR) fail(errno);
    if (end_request() != 0) fail(ECANCELED);
    sleep_slice();
  }
}

void FilePrinterSink::flush() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

void FilePrinterSink::fail(int errnum) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (errnum == ECANCELED) fatal_stop("Interrupted", path_, "the printer was not ready");
  fatal_stop(printer_error_name(errnum), path_, std::strerror(errnum));
}

// ---- CommandOutput

void CommandOutput::open(int fd) {
  close();
  fd_ = fd;
  head_.clear();
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void CommandOutput::take() {
  char buf[4096];
  while (fd_ >= 0) {
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The end, or nothing more for now.
      if (n == 0) close();
      return;
    }
    const std::size_t room = kFirstLine - std::min(head_.size(), kFirstLine);
    head_.append(buf, std::min(room, static_cast<std::size_t>(n)));
  }
}

std::string CommandOutput::first_line() const { return first_line_of(head_); }

void CommandOutput::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// ---- CommandPrinterSink

std::vector<std::string> split_command(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : command) {
    if (ch == ' ' || ch == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(ch);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

CommandPrinterSink::CommandPrinterSink(std::string command)
    : command_("|" + command), argv_(split_command(command)) {}

CommandPrinterSink::CommandPrinterSink(std::vector<std::string> argv, std::string name)
    : command_(std::move(name)), argv_(std::move(argv)) {}

CommandPrinterSink::~CommandPrinterSink() { close_and_wait(); }

void CommandPrinterSink::write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (pid_ < 0) start();
  if (int e = feed(bytes)) {
    std::string what = close_and_wait();
    if (e == ECANCELED || ended_) interrupted();
    if (e == EPIPE) {
      fail(e, "the command ended before it took everything" + (what.empty() ? "" : ", " + what));
    }
    fail(e, std::strerror(e));
  }
}

void CommandPrinterSink::start() {
  if (argv_.empty()) fail(EINVAL, "no command named");
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) fail(errno, std::strerror(errno));
  // The program's end of the pipe does not block (a command that does not
  // read is waited for in slices); the command's end is its own open file
  // and blocks as usual.
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  // The command's output and error output come back through pipes of their
  // own, read while it runs: whatever TMPDIR is, and however much it says.
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  const bool out_piped = ::pipe2(out, O_CLOEXEC) == 0;
  const bool err_piped = ::pipe2(err, O_CLOEXEC) == 0;
  said_.clear();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  if (out_piped) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (err_piped) {
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGWINCH, SIGXFSZ}) {
    sigaddset(&defaults, sig);
  }
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (std::string& a : argv_) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  for (int* pipe : {out, err}) {
    if (pipe[1] >= 0) ::close(pipe[1]);
  }
  if (out_piped) output_.open(out[0]);
  if (err_piped) errors_.open(err[0]);
  if (spawned != 0) {
    ::close(fds[1]);
    output_.close();
    errors_.close();
    fail(spawned, "cannot start " + argv_[0] + ": " + std::strerror(spawned));
  }
  pid_ = pid;
  input_fd_ = fds[1];
}

void CommandPrinterSink::wait_slice(bool for_input) {
  pollfd watched[3];
  nfds_t n = 0;
  if (for_input && input_fd_ >= 0) watched[n++] = {input_fd_, POLLOUT, 0};
  for (const CommandOutput* o : {&output_, &errors_}) {
    if (o->fd() >= 0) watched[n++] = {o->fd(), POLLIN, 0};
  }
  ::poll(watched, n, kWaitSliceMs);
  output_.take();
  errors_.take();
}

int CommandPrinterSink::feed(std::string_view bytes) {
  return with_pipe_signal_held([&] {
    int err = 0;
    while (!bytes.empty()) {
      if (end_request() != 0) {
        err = ECANCELED;
        break;
      }
      const ssize_t n = ::write(input_fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) {
        err = EIO;
        break;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        err = errno;
        break;
      }
      // The command is busy: what it says meanwhile is read, so that it never
      // waits on a full pipe of its own while the program waits on it.
      wait_slice(true);
    }
    return err;
  });
}

std::string CommandPrinterSink::close_and_wait() {
  if (input_fd_ >= 0) {
    ::close(input_fd_);
    input_fd_ = -1;
  }
  std::string what;
  if (pid_ >= 0) {
    int status = 0;
    const pid_t r = wait_for_command(status);
    pid_ = -1;
    if (r < 0) {
      what = "lost track of the command";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      what = "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
      what = "ended by signal " + std::to_string(WTERMSIG(status));
    }
    // What it said to its end (or as far as it said it: a process of its
    // own may keep the pipe open).
    output_.take();
    errors_.take();
    if (!what.empty()) {
      const std::string said = errors_.first_line();
      if (!said.empty()) what += ": " + said;
    }
    said_ = output_.first_line();
  }
  errors_.close();
  output_.close();
  return what;
}

std::string CommandPrinterSink::destination() const {
  return said_.empty() ? command_ : command_ + " (" + said_ + ")";
}

pid_t CommandPrinterSink::wait_for_command(int& status) {
  for (;;) {
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r != 0 && !(r < 0 && errno == EINTR)) return r;
    if (end_request() != 0) return end_command(status);
    wait_slice(false);
  }
}

pid_t CommandPrinterSink::end_command(int& status) {
  ended_ = true;
  // The command leads a process group of its own: the whole group goes.
  ::kill(-pid_, SIGTERM);
  for (int waited = 0; waited < kGraceMs; waited += kWaitSliceMs) {
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r != 0 && !(r < 0 && errno == EINTR)) return r;
    wait_slice(false);
  }
  ::kill(-pid_, SIGKILL);
  pid_t r;
  while ((r = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  return r;
}

void CommandPrinterSink::finish() {
  std::string what = close_and_wait();
  if (ended_) interrupted();
  if (!what.empty()) fail(EIO, what);
}

void CommandPrinterSink::interrupted() {
  ended_ = false;
  fatal_stop("Interrupted", command_, "the printer command was ended");
}

void CommandPrinterSink::fail(int errnum, std::string detail) {
  close_and_wait();
  if (ended_) interrupted();
  fatal_stop(printer_error_name(errnum), command_, std::move(detail));
}

}  // namespace crew
