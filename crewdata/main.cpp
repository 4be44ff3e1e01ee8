// crewdata, the data tool of the family: writes the sample workplace, checks a
// workplace's data files, and turns them into CSV and back.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "crewdata/commands.h"
#include "history/author.h"
#include "platform/held_signals.h"

int main(int argc, char** argv) {
  // The user's locale for the text, never for numbers: the data files write a
  // point whatever the locale says.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  crew::ignore_file_size_signal();
  crew::set_author_program("crewdata");
  std::vector<std::string> args(argv + 1, argv + argc);
  return crew::crewdata::run_crewdata(args, std::cin, std::cout, std::cerr);
}
