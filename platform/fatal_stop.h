#pragma once

#include <string>
#include <string_view>

namespace crew {

// The value that carries the standard error stop out to a program's main().
// Not derived from std::exception on purpose: nothing but main(), or a tool's
// top level, may catch it.
//
// `error` is the error's own name as the programs name it ("File not found",
// "Input past end", "Subscript out of range", "Overflow", "Device fault", ...).
// `file` and `where` say what it concerns, when known: the DOS file name and,
// for a data file, the item, record or field ("item 7", "record 12, field 3").
struct FatalStop {
  std::string error;
  std::string file;
  std::string where;

  // "Input past end (JOBLIST.INF, item 7)"; the error alone when nothing else is known.
  std::string message() const;
};

// "error (file, where)", the error alone when nothing else is known: the
// form in which every fault is shown to the user.
std::string fault_message(std::string_view error, std::string_view file, std::string_view where);

// What standard error says of the standard error stop of `program`, started
// in `folder`: "program: message" and a line end. When DEFAULT.INF is not
// found, the program was started outside a workplace: the folder it looked
// in follows the message, and a second line says what to do.
std::string stop_report(std::string_view program, const FatalStop& stop, std::string_view folder);

// Ends the program through the standard error stop.
[[noreturn]] void fatal_stop(std::string error, std::string file = {}, std::string where = {});

// The standard error stop's name for an errno value met while sending to the
// printer ("Device fault", "Out of paper", "Device timeout").
std::string printer_error_name(int errnum);

// True when `error` is one of the names printer_error_name gives.
bool is_printer_error(std::string_view error);

// The standard error stop's name for an errno value met on a file or a program
// file ("File not found", "Path not found", "Permission denied", "Disk full", ...).
std::string file_error_name(int errnum);

}  // namespace crew
