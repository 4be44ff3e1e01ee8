#include "platform/held_signals.h"

#include <initializer_list>

namespace crew {

namespace {

thread_local int t_depth = 0;
thread_local sigset_t t_before;

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  return set;
}

}  // namespace

void ignore_file_size_signal() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

EndingSignalsHeld::EndingSignalsHeld() {
  if (t_depth++ > 0) return;
  const sigset_t set = ending_signals();
  pthread_sigmask(SIG_BLOCK, &set, &t_before);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (--t_depth > 0) return;
  // A signal that came meanwhile is delivered here, as the mask goes back.
  pthread_sigmask(SIG_SETMASK, &t_before, nullptr);
}

}  // namespace crew
