/*
 * Puts failures into the words the user sees and ends a program by throwing a FatalStop. An errno
 * value becomes an error name, and fault_message joins that name with the file and place it
 * concerns. The names are compared as text further on, so their spelling has to agree between the
 * functions.
 */
#include "platform/fatal_stop.h"

#include <cerrno>
#include <utility>

#include "platform/dos_name.h"

namespace crew {

std::string fault_message(std::string_view error, std::string_view file, std::string_view where) {
  std::string m(error);
  if (file.empty() && where.empty()) return m;
  m += " (";
  m += file;
  // The comma stands only between two known parts: a place alone gives "Overflow (item 7)".
  if (!file.empty() && !where.empty()) m += ", ";
  m += where;
  m += ")";
  return m;
}

std::string FatalStop::message() const { return fault_message(error, file, where); }

std::string stop_report(std::string_view program, const FatalStop& stop, std::string_view folder) {
  const std::string n(program);
  std::string t = n + ": " + stop.message();
  // The error must be spelled exactly as file_error_name gives it for ENOENT, or the advice is
  // lost.
  if (stop.error == "File not found" && same_name_ignoring_case(stop.file, "DEFAULT.INF")) {
    t += " in " + std::string(folder) + "\n" + n + ": start " + n +
         " in the folder of a workplace, or make one with \"crewdata init DIR\"";
  }
  return t + "\n";
}

void fatal_stop(std::string error, std::string file, std::string where) {
  throw FatalStop{std::move(error), std::move(file), std::move(where)};
}

std::string printer_error_name(int errnum) {
  switch (errnum) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Out of paper";
    case ETIMEDOUT:
    case EAGAIN:
      return "Device timeout";
    default:
      return "Device fault";
  }
}

bool is_printer_error(std::string_view error) {
  // A name added to printer_error_name has to be added here too.
  return error == "Out of paper" || error == "Device timeout" || error == "Device fault";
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
    // A write beyond a file size limit gives EFBIG, so tests can bring about "Disk full" with
    // FileSizeLimit.
    case EFBIG:
      return "Disk full";
    case EISDIR:
      return "Path/File access error";
    case EEXIST:
      return "File already exists";
    case ENOEXEC:
      return "Bad file name";
    case ENOMEM:
      return "Out of memory";
    default:
      return "Device I/O error";
  }
}

}  // namespace crew
