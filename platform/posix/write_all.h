#pragma once

#include <string_view>

namespace crew {

// Writes every byte to the descriptor, resuming after interruptions and short
// writes. Returns 0, or the errno of the failure (EIO for a write of nothing).
int write_all(int fd, std::string_view bytes);

// write_all() to a descriptor that may not take bytes at once (a pipe whose
// reader is slow, a FIFO, a printer device), opened with O_NONBLOCK: it waits
// for room in slices of a few hundredths of a second and gives up with
// ECANCELED as soon as an end of the program is requested (end_request()).
int write_all_waiting(int fd, std::string_view bytes);

}  // namespace crew
