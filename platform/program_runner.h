#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crew {

// Program replacement: the hand-off between the programs of the family.
class ProgramRunner {
 public:
  ProgramRunner() = default;
  ProgramRunner(const ProgramRunner&) = delete;
  ProgramRunner& operator=(const ProgramRunner&) = delete;
  virtual ~ProgramRunner() = default;

  // The program file for a DOS program name ("SCHEDULE", "B:CREWSET"): a bare
  // name in the directory of the running program, a name with a drive in that
  // drive's directory; matched regardless of case, with or without ".exe".
  // nullopt when there is none.
  virtual std::optional<std::string> find_program(std::string_view dos_name) = 0;
  // Why a program name must not be started at all (it leads outside the
  // folder of the programs and of the mapped drives), or nullopt.
  virtual std::optional<std::string> refusal(std::string_view dos_name) {
    (void)dos_name;
    return std::nullopt;
  }
  // Replaces the running process by the program file, without a shell.
  // Returns only when that fails, with the errno value.
  virtual int replace_process(const std::string& path) = 0;
};

}  // namespace crew
