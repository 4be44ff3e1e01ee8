#pragma once

#include "load/data_tables.h"
#include "results/run_results.h"
#include "shell/shell.h"

namespace crew {

// Everything CREWSET holds from start-up to its end: the shell with its shared
// variables, the loaded data tables with the current orders (and the open
// EMPLFILE.INF), and what the latest scheduling run left.
struct CrewsetState {
  explicit CrewsetState(Shell& shell) : sh(shell) {}
  CrewsetState(const CrewsetState&) = delete;
  CrewsetState& operator=(const CrewsetState&) = delete;

  Shell& sh;
  DataTables data;
  RunResults run;
};

}  // namespace crew
