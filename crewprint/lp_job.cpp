/*
 * Runs lp as a child process and feeds it a PDF through a pipe. The child is started first, then
 * the bytes are written, the pipe is closed so that lp sees the end of its input, and the child is
 * waited for last. What went wrong comes back as text, with lp's own end taking precedence over a
 * write error.
 */
#include "crewprint/lp_job.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace crew::crewprint {

std::string send_to_lp(std::string_view pdf, const std::string& queue, const std::string& title) {
  std::vector<std::string> argv = {"lp"};
  if (!queue.empty()) argv.insert(argv.end(), {"-d", queue});
  argv.insert(argv.end(), {"-t", title});
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  int in[2];
  // Close-on-exec keeps the write end out of the child, which would otherwise never see the end of
  // its input. The copy made on standard input stays open.
  if (::pipe2(in, O_CLOEXEC) != 0) return std::string("cannot run lp: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, "lp", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  if (err != 0) {
    ::close(in[1]);
    return std::string("cannot run lp: ") + std::strerror(err) +
           (err == ENOENT ? " (install the CUPS client, Debian package cups-client)" : "");
  }

  // A reader that goes away early shows as EPIPE (SIGPIPE is ignored by main).
  int write_err = 0;
  while (!pdf.empty()) {
    const ssize_t n = ::write(in[1], pdf.data(), pdf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      write_err = errno;
      break;
    }
    pdf.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(in[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::string("lp could not be waited for: ") + std::strerror(errno);
  }
  if (WIFSIGNALED(status)) {
    return "lp ended by signal " + std::to_string(WTERMSIG(status)) + "; the job was not sent";
  }
  // Tested before write_err: an lp that gives up early also causes EPIPE, and its exit status
  // tells more.
  if (WEXITSTATUS(status) != 0) {
    return "lp refused the job (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  }
  if (write_err != 0) {
    return std::string("lp did not take the whole job: ") + std::strerror(write_err);
  }
  return {};
}

}  // namespace crew::crewprint
