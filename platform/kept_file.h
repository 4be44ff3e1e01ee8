#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace crew {

// A file as a program read it: its name, its bytes and its stamp, so that a
// later save can tell whether another program changed it since.
struct KeptFile {
  std::string dos_name;
  std::optional<std::string> bytes;  // nullopt: there was no such file
  std::optional<FileStamp> stamp;    // nullopt: there was no such file
};

// Reads the named file with its stamp (Files::try_read_stamped). A save over
// it compares the file's bytes as well as its stamp, so a file that changes
// while it is read is never taken for the one read.
Result<KeptFile, FileFault> read_kept_file(Files& files, std::string_view dos_name);

}  // namespace crew
