#include "platform/held_signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace crew {
namespace {

// Runs `body` in a child process with the ending signals at their defaults;
// how the child ended: its exit status, or 128 + the signal.
template <typename Body>
int in_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    body();
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

volatile std::sig_atomic_t g_came = 0;
extern "C" void note_signal(int) { g_came = 1; }

TEST(EndingSignalsHeld, ASignalWaitsForTheOutermostHoldToEnd) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EQ(in_child([sig] {
                std::signal(sig, note_signal);
                {
                  EndingSignalsHeld outer;
                  {
                    EndingSignalsHeld inner;
                    std::raise(sig);
                  }
                  if (g_came) ::_exit(3);  // let through by the inner hold
                }
                ::_exit(g_came ? 8 : 9);
              }),
              8)
        << sig;
    // At its default, the signal ends the process as the hold ends, with
    // the status of that signal.
    EXPECT_EQ(in_child([sig] {
                {
                  EndingSignalsHeld held;
                  std::raise(sig);
                }
                ::_exit(4);
              }),
              128 + sig)
        << sig;
  }
}

TEST(EndingSignalsHeld, AHoldNeverLetsThroughWhatWasBlockedBefore) {
  EXPECT_EQ(in_child([] {
              sigset_t term;
              sigemptyset(&term);
              sigaddset(&term, SIGTERM);
              ::sigprocmask(SIG_BLOCK, &term, nullptr);
              { EndingSignalsHeld held; }
              std::raise(SIGTERM);
              ::_exit(5);  // blocked still: the process goes on
            }),
            5);
}

TEST(IgnoreFileSizeSignal, AWritePastTheLimitFailsWithEfbigInsteadOfEndingTheProcess) {
  EXPECT_EQ(in_child([] {
              ignore_file_size_signal();
              char name[] = "/tmp/crewfsz.XXXXXX";
              const int fd = ::mkstemp(name);
              ::unlink(name);
              rlimit small{16, 16};
              ::setrlimit(RLIMIT_FSIZE, &small);
              char bytes[64] = {};
              const ssize_t n = ::write(fd, bytes, sizeof bytes);
              const ssize_t more = ::write(fd, bytes, sizeof bytes);
              ::_exit(n == 16 && more < 0 && errno == EFBIG ? 6 : 7);
            }),
            6);
}

}  // namespace
}  // namespace crew
