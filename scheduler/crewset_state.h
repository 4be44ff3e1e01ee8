#pragma once

#include <cstdint>
#include <string>

#include "scheduler/scheduling_tables.h"
#include "shell/data_tables.h"
#include "shell/shell.h"

namespace crew {

// Everything CREWSET holds from start-up to its end: the shell with its shared
// variables, the loaded data tables with the current orders (and the open
// EMPLFILE.INF), and the tables and answers of the latest scheduling run.
struct CrewsetState {
  explicit CrewsetState(Shell& shell) : sh(shell) {}
  CrewsetState(const CrewsetState&) = delete;
  CrewsetState& operator=(const CrewsetState&) = delete;

  Shell& sh;
  DataTables data;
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
