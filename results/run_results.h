#pragma once

#include <cstdint>
#include <string>

#include "assignment/scheduling_tables.h"

namespace crew {

// What CREWSET's latest scheduling run left for its result listing and its
// results menu: the tables of the run, where it stopped, the answers it was
// given, and the results menu's own answers.
struct RunResults {
  SchedulingTables tables;

  // The record number of the employee the latest run examined last; 0 until
  // the first run. Nonzero means that assignment results exist.
  std::int16_t lastscanned = 0;

  // The keys typed to the run's three questions, lower-cased; only "y" is yes.
  std::string permanswer;
  std::string shiftanswer;
  std::string printanswer;
  bool permfirst = false;   // permanswer is "y"
  bool shiftfirst = false;  // shiftanswer is "y"

  // The results menu's answers: "Output to printer" and "DO YOU WANT TO PRINT
  // THE WHOLE LIST".
  std::string outanswer;
  std::string wholeanswer;
};

}  // namespace crew
