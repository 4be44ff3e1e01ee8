#pragma once

#include "load/data_tables.h"
#include "shell/shell.h"

namespace crew {

// Everything CREWLIST holds from start-up to its end: the shell with its
// shared variables and the loaded tables with the current orders.
struct CrewlistState {
  explicit CrewlistState(Shell& shell) : sh(shell) {}
  CrewlistState(const CrewlistState&) = delete;
  CrewlistState& operator=(const CrewlistState&) = delete;

  Shell& sh;
  DataTables data;
};

}  // namespace crew
