#include "platform/fatal_stop.h"

#include <cerrno>
#include <utility>

namespace crew {

std::string FatalStop::message() const {
  if (file.empty() && where.empty()) return error;
  std::string m = error + " (";
  m += file;
  if (!file.empty() && !where.empty()) m += ", ";
  m += where;
  m += ")";
  return m;
}

void fatal_stop(std::string error, std::string file, std::string where) {
  throw FatalStop{std::move(error), std::move(file), std::move(where)};
}

std::string printer_error_name(int errnum) {
  switch (errnum) {
    case ENOSPC:
    case EDQUOT:
      return "Out of paper";
    case ETIMEDOUT:
    case EAGAIN:
      return "Device timeout";
    default:
      return "Device fault";
  }
}

std::string file_error_name(int errnum) {
  switch (errnum) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Permission denied";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    case EISDIR:
      return "Path/File access error";
    case ENOEXEC:
      return "Bad file name";
    case ENOMEM:
      return "Out of memory";
    default:
      return "Device I/O error";
  }
}

}  // namespace crew
