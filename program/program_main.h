#pragma once

#include "platform/devices.h"
#include "program/program_help.h"
#include "shell/handoff.h"

namespace crew {

// The whole life of one program of the family on the user's terminal, for
// main() to return: builds the real devices, runs the program on them and
// ends as the program asks.
//
// - The command line: --help and --version are answered without a terminal
//   (result 0); any other argument is wrong use (result 2).
// - Standard input must be a terminal; otherwise a message goes to standard
//   error and the result is 2.
// - The printer is the destination of CREW_PRINTER (program/printer_setting.h),
//   the files are the current directory with the drives of CREW_DRIVE_<X>.
// - The standard error stop: the terminal is given back first, the printer
//   flushed so that nothing printed is lost, then "name: message" goes to
//   standard error (stop_report), and the result is 1, or 128 + N when
//   signal N asked for the end.
// - A normal end: the printer is flushed and closed, the program's state is
//   gone with run()'s return (its files closed), the terminal is given back;
//   then the program named for a hand-off replaces this process (a failure
//   of that is the error stop "File not found"), or the result is 0.
int program_main(int argc, char** argv, const ProgramInfo& info, ProgramExit (*run)(Devices&));

}  // namespace crew
