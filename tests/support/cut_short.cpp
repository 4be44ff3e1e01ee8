// A process cut short at a chosen moment, for the tests that start the real
// programs and tools: preloaded (LD_PRELOAD), this library counts the file
// operations that change a folder or make a file last (creating, renaming,
// linking, removing, making and removing folders, flushing, closing,
// changing modes and owners) and, at the Nth of them, does what the
// environment asks, before the operation is taken:
//
//   CREW_CUT_AT=N        the process is killed (SIGKILL), as by kill -9 or a
//                        power cut;
//   CREW_SIGNAL_AT=N     the process sends itself CREW_SIGNAL (a number,
//                        SIGTERM when unset), as a user's Ctrl-C or kill
//                        would, and the operation goes on;
//   CREW_FAIL_AT=N       the operation fails with errno CREW_FAIL_ERRNO (EIO
//                        when unset);
//   CREW_CUT_UNDER=DIR   only operations on paths under DIR count;
//   CREW_CUT_COUNT=FILE  the number of operations counted is written to FILE
//                        as the process ends normally.
//
// It is a wrapper around the C library, never hooks inside the code under
// test, so the programs meet the cut as they would meet a real one.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace {

long g_count = 0;
long g_cut_at = -1;
long g_signal_at = -1;
int g_signal = SIGTERM;
long g_fail_at = -1;
int g_fail_errno = EIO;
const char* g_under = nullptr;
const char* g_count_file = nullptr;

long number_of(const char* name, long otherwise) {
  const char* v = getenv(name);
  return v != nullptr && *v != '\0' ? strtol(v, nullptr, 10) : otherwise;
}

__attribute__((constructor)) void read_settings() {
  g_cut_at = number_of("CREW_CUT_AT", -1);
  g_signal_at = number_of("CREW_SIGNAL_AT", -1);
  g_signal = static_cast<int>(number_of("CREW_SIGNAL", SIGTERM));
  g_fail_at = number_of("CREW_FAIL_AT", -1);
  g_fail_errno = static_cast<int>(number_of("CREW_FAIL_ERRNO", EIO));
  g_under = getenv("CREW_CUT_UNDER");
  g_count_file = getenv("CREW_CUT_COUNT");
}

__attribute__((destructor)) void tell_count() {
  if (g_count_file == nullptr) return;
  FILE* f = fopen(g_count_file, "w");
  if (f == nullptr) return;
  fprintf(f, "%ld\n", g_count);
  fclose(f);
}

bool under(const char* path) {
  if (g_under == nullptr || *g_under == '\0') return true;
  if (path == nullptr) return false;
  return strncmp(path, g_under, strlen(g_under)) == 0;
}

bool fd_under(int fd) {
  if (g_under == nullptr || *g_under == '\0') return true;
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  return under(path);
}

// Counts an operation that counts; true when it is to fail (errno set).
bool take(bool counts) {
  if (!counts) return false;
  ++g_count;
  if (g_count == g_cut_at) raise(SIGKILL);
  if (g_count == g_signal_at) raise(g_signal);
  if (g_count == g_fail_at) {
    errno = g_fail_errno;
    return true;
  }
  return false;
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
  if (take(under(from) || under(to))) return -1;
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int a, const char* from, int b, const char* to) {
  if (take(under(from) || under(to))) return -1;
  return real<int (*)(int, const char*, int, const char*)>("renameat")(a, from, b, to);
}

int renameat2(int a, const char* from, int b, const char* to, unsigned flags) {
  if (take(under(from) || under(to))) return -1;
  return real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(a, from, b, to,
                                                                                  flags);
}

int link(const char* from, const char* to) {
  if (take(under(to))) return -1;
  return real<int (*)(const char*, const char*)>("link")(from, to);
}

int unlink(const char* path) {
  if (take(under(path))) return -1;
  return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) {
  if (take(path[0] == '/' ? under(path) : fd_under(dir))) return -1;
  return real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int mkdir(const char* path, mode_t mode) {
  if (take(under(path))) return -1;
  return real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

int remove(const char* path) {
  if (take(under(path))) return -1;
  return real<int (*)(const char*)>("remove")(path);
}

int rmdir(const char* path) {
  if (take(under(path))) return -1;
  return real<int (*)(const char*)>("rmdir")(path);
}

int chmod(const char* path, mode_t mode) {
  if (take(under(path))) return -1;
  return real<int (*)(const char*, mode_t)>("chmod")(path, mode);
}

int fchmod(int fd, mode_t mode) {
  if (take(fd_under(fd))) return -1;
  return real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

int chown(const char* path, uid_t owner, gid_t group) {
  if (take(under(path))) return -1;
  return real<int (*)(const char*, uid_t, gid_t)>("chown")(path, owner, group);
}

int fchown(int fd, uid_t owner, gid_t group) {
  if (take(fd_under(fd))) return -1;
  return real<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}

int close(int fd) {
  // A close that fails has closed the file all the same, as on Linux.
  const bool fails = take(fd_under(fd));
  const int closed = real<int (*)(int)>("close")(fd);
  if (fails) {
    errno = g_fail_errno;
    return -1;
  }
  return closed;
}

int fsync(int fd) {
  if (take(fd_under(fd))) return -1;
  return real<int (*)(int)>("fsync")(fd);
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    if (take(under(path))) return -1;
  }
  return real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    if (take(under(path))) return -1;
  }
  return real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
    if (take(path[0] == '/' ? under(path) : fd_under(dir))) return -1;
  }
  return real<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode);
}

}  // extern "C"
