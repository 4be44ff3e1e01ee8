#include "platform/posix/printer_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// write_all_waiting() into a pipe or FIFO whose reader may have gone:
// SIGPIPE, which would kill the program before it could say anything, is
// held back and taken away again, so that the failure arrives as EPIPE alone.
int write_all_to_pipe(int fd, std::string_view bytes) {
  sigset_t pipe_set;
  sigset_t old_mask;
  sigset_t pending;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_set, &old_mask);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  const int err = write_all_waiting(fd, bytes);
  if (err == EPIPE && !was_pending) {
    timespec no_wait{0, 0};
    while (::sigtimedwait(&pipe_set, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return err;
}

bool under_dev(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

// An unnamed temporary file for a command's error output.
int anonymous_temp_file() {
  const char* base = std::getenv("TMPDIR");
  std::string dir = base != nullptr && *base != '\0' ? base : "/tmp";
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string templ = dir + "/crewprt.XXXXXX";
  fd = ::mkostemp(templ.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(templ.c_str());
  return fd;
}

// The first line of what a command wrote to its error output, at most 200 bytes.
std::string first_line_of(int fd) {
  if (fd < 0) return {};
  char buf[200];
  ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  if (n <= 0) return {};
  std::string s(buf, static_cast<std::size_t>(n));
  std::size_t end = s.find_first_of("\r\n");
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
  if (int e = write_all_to_pipe(input_fd_, bytes)) {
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
  errors_fd_ = anonymous_temp_file();
  output_fd_ = anonymous_temp_file();
  said_.clear();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  if (output_fd_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_fd_, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (errors_fd_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errors_fd_, STDERR_FILENO);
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
  int err = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (err != 0) {
    ::close(fds[1]);
    fail(err, "cannot start " + argv_[0] + ": " + std::strerror(err));
  }
  pid_ = pid;
  input_fd_ = fds[1];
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
    if (!what.empty()) {
      std::string said = first_line_of(errors_fd_);
      if (!said.empty()) what += ": " + said;
    }
  }
  if (errors_fd_ >= 0) {
    ::close(errors_fd_);
    errors_fd_ = -1;
  }
  if (output_fd_ >= 0) {
    said_ = first_line_of(output_fd_);
    ::close(output_fd_);
    output_fd_ = -1;
  }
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
    sleep_slice();
  }
}

pid_t CommandPrinterSink::end_command(int& status) {
  ended_ = true;
  // The command leads a process group of its own: the whole group goes.
  ::kill(-pid_, SIGTERM);
  for (int waited = 0; waited < kGraceMs; waited += kWaitSliceMs) {
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r != 0 && !(r < 0 && errno == EINTR)) return r;
    sleep_slice();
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
