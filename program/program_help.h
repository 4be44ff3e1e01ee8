#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crew {

// What a screen program tells about itself on the command line, where it
// needs no terminal.
struct ProgramInfo {
  const char* name;   // as it is started: "crewset"
  const char* about;  // what it is and does, one paragraph
  const char* files;  // the data files it reads and writes, one line each
};

// The text of --help: the usage, what the program does, the files it uses,
// the settings of the environment it reads, and its exit statuses.
std::string program_help(const ProgramInfo& info);

// The exit statuses of the screen programs.
inline constexpr int kProgramOk = 0;
inline constexpr int kProgramStopped = 1;       // the standard error stop
inline constexpr int kProgramUsage = 2;         // wrong use, or not started on a terminal
inline constexpr int kProgramSignalBase = 128;  // ended by signal N: 128 + N

// What the command line asks for when it asks for something other than the
// program itself: the text for standard output (--help, --version) or for
// standard error (any other argument, which the programs do not take), and
// the exit status. nullopt when there are no arguments: the program starts.
struct CommandLineAnswer {
  int status = kProgramOk;
  std::string out;
  std::string err;
};
std::optional<CommandLineAnswer> answer_command_line(const ProgramInfo& info,
                                                     const std::vector<std::string>& args);

}  // namespace crew
