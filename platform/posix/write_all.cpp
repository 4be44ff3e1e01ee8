#include "platform/posix/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/end_request.h"

namespace crew {
namespace {

// How long one wait for room lasts at most between looks at end_request().
constexpr int kWaitSliceMs = 20;

}  // namespace

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int write_all_waiting(int fd, std::string_view bytes) {
  bool said_ready = false;
  while (!bytes.empty()) {
    if (end_request() != 0) return ECANCELED;
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      said_ready = false;
      continue;
    }
    if (n == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (said_ready) {
      // Some devices say they are ready when they are not (a driver without
      // poll): wait a slice anyway instead of spinning.
      timespec slice{0, kWaitSliceMs * 1000000L};
      ::nanosleep(&slice, nullptr);
    }
    pollfd p{fd, POLLOUT, 0};
    // Ready, or an error or hang-up that the next write reports.
    said_ready = ::poll(&p, 1, kWaitSliceMs) > 0;
  }
  return 0;
}

}  // namespace crew
