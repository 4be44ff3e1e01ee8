#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/posix_files.h"
#include "platform/program_runner.h"

namespace crew {

// The directory that holds the running program's own executable (from
// /proc/self/exe, symbolic links resolved); empty when it cannot be told.
std::string executable_directory();

// Finds the program file for the last component of a program name in `dir`:
// an executable regular file whose name equals `name`, or `name` with ".exe"
// added or taken away, regardless of case; an exact match is preferred.
std::optional<std::string> find_program_in(const std::string& dir, std::string_view name);

// Program replacement on the host: program files are found as find_program()
// promises, and the process is replaced through execv, never through a shell.
class ExecProgramRunner : public ProgramRunner {
 public:
  // `env` maps drives (CREW_DRIVE_<LETTER>); a bare name is looked up in
  // `program_dir`, by default the directory of the running executable.
  explicit ExecProgramRunner(EnvLookup env, std::string program_dir = executable_directory());

  // A drive that is not mapped, a directory that does not exist on the way,
  // or no matching executable: nullopt.
  std::optional<std::string> find_program(std::string_view dos_name) override;
  // A name whose ".." components, or a symbolic link among its directories
  // or the program file itself, lead outside the directory of its drive (the
  // program folder for a bare name) is refused: the hand-off starts only what
  // the installation put in the program folder or on a mapped drive.
  std::optional<std::string> refusal(std::string_view dos_name) override;
  // execv(path, {path, NULL}) with the environment as it is; returns the errno
  // only when that fails.
  int replace_process(const std::string& path) override;

 private:
  EnvLookup env_;
  std::string program_dir_;
};

}  // namespace crew
