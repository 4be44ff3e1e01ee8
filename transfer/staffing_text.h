#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crew::transfer {

// The staffing code of a task in words, for a spreadsheet, which would take a
// code such as 0207020402191 for a number and lose its leading zero:
//   "2 of job 7, 2 of job 4, 2 of job 19 on Days"   (0207 0204 0219 1)
//   "nobody on Grave"                                (3)
//   "1 of job 9 on shift 7"                          (0109 7)
// A code of another form (not digits only, or not groups of four digits and
// one shift digit) is kept exactly as it stands after "code ": "code 0203".
std::string staffing_text(std::string_view staffingcode);

// The staffing code that a text of the forms above stands for, or why it
// stands for none. Letter case and blanks between the words do not matter.
struct StaffingCode {
  std::string code;
  std::optional<std::string> fault;
};
StaffingCode staffing_code_of(std::string_view text);

}  // namespace crew::transfer
