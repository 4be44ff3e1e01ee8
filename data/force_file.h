#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/data_fault.h"

namespace crew {

// FORCE.INF holds `workforce`, one character per task (code = 100 + task
// number), as exactly: a double quote, the characters, a double quote, CR LF.

// The most tasks a work force can hold.
inline constexpr std::size_t kMaxWorkForce = 255;

// The task number that a work-force character stands for: its code minus 100.
inline int task_number(char ch) { return static_cast<unsigned char>(ch) - 100; }
// The work-force character of task t (0..100).
inline char task_character(int t) { return static_cast<char>(t + 100); }

// The work force of the file's bytes, its one text item, named `file` in
// faults: "Input past end" for a file without any item, "String too long",
// and "Subscript out of range" for a character that names no task 0..100
// ("character 3: task 120").
DataResult<std::string> read_force_file(std::string_view bytes, const std::string& file);

// What is wrong with a work force that cannot be stored and read back: more
// than 255 characters ("String too long") or a character that names no task
// 0..100 ("Subscript out of range"); nullopt when it is sound.
std::optional<DataFault> workforce_text_fault(std::string_view workforce, std::string_view file);

// The exact bytes of FORCE.INF for a work force.
std::string force_file_bytes(std::string_view workforce);

// A work force as a person reads it: its task numbers separated by blanks
// ("3 3 7").
std::string task_numbers_text(std::string_view workforce);

}  // namespace crew
