#pragma once

// Temporaries of saves beside the data files, as the tests leave them: one
// that a save cut short by a crash left long ago (stale), and one made after
// the program started (another program's, still at work).

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <string>

#include "platform/posix/temporary_files.h"

namespace crew {

// Writes `name` in the folder `dir` and sets its time of last change
// `seconds` from now (negative: in the past).
inline void leave_file(const std::string& dir, const std::string& name, long seconds) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary) << "part of a save";
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) + seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// A temporary of the save of `file` (a path in `dir`, such as
// "bdrive/FORCE.INF") from an hour before the program started; its name.
inline std::string leave_stale_temporary(const std::string& dir, const std::string& file) {
  const std::string name = file + std::string(kTemporaryMark) + "Ab12Cd";
  leave_file(dir, name, -3600);
  return name;
}

// A temporary of the save of `file` that another program is writing: changed
// after the program started; its name.
inline std::string leave_fresh_temporary(const std::string& dir, const std::string& file) {
  const std::string name = file + std::string(kTemporaryMark) + "Nw34Ef";
  leave_file(dir, name, 60);
  return name;
}

}  // namespace crew
