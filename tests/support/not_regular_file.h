#pragma once

// A FIFO or a folder put where a test workplace has one of its files: what a
// program must refuse at once, naming the file, instead of waiting on it.

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/fake/fakes.h"

namespace crew {

enum class NotRegular { kFifo, kFolder };

inline constexpr NotRegular kNotRegularKinds[] = {NotRegular::kFifo, NotRegular::kFolder};

inline const char* kind_name(NotRegular kind) {
  return kind == NotRegular::kFifo ? "a FIFO" : "a folder";
}

// Replaces the file `name` of `dir` (which may be missing) by a FIFO or a folder.
inline bool put_in_place_of(const TempDir& dir, const std::string& name, NotRegular kind) {
  const std::string path = dir.path() + "/" + name;
  std::remove(path.c_str());
  return kind == NotRegular::kFifo ? ::mkfifo(path.c_str(), 0600) == 0
                                   : ::mkdir(path.c_str(), 0700) == 0;
}

}  // namespace crew
