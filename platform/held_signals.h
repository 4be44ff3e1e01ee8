#pragma once

#include <signal.h>

namespace crew {

// The signals of the family's writers. A program or tool that writes a file
// writes it whole or not at all: a temporary beside it, renamed into place.
// Two signals would break that, and are kept from it here.

// Ignores SIGXFSZ, so that a write past the file-size limit (ulimit -f)
// fails with EFBIG, which the writer reports as a full disk and after which
// it removes its temporary, rather than ending the process on the spot.
// Every program and tool calls it once as it starts.
void ignore_file_size_signal();

// While an EndingSignalsHeld lives, SIGINT, SIGTERM and SIGHUP wait, blocked
// in this thread: a temporary made under it is removed or put in place
// before the pending signal ends a tool with its usual status (128 + N) or
// a screen program notes the request to end. Holds nest; the signals are
// let through as the outermost one ends. Each writer holds them from just
// before its temporary is made until just after it is gone.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

}  // namespace crew
