#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "history/history.h"

namespace crew {

// What a check of a history found: its chain, and the kept bytes of every
// state its entries name.
struct HistoryCheck {
  History::Read read;       // the log as read, the entries up to its damage
  std::int64_t states = 0;  // the states whose kept bytes were checked, each once
  // Every place that does not hold, in the order of the log, each in a line
  // for the user ("entry 17: the bytes of EMPLFILE.INF after it are not
  // kept (3f5a0c1e9b2d)"); the damage of the log itself last, since no entry
  // after it is trusted. Empty when the history holds.
  std::vector<std::string> faults;
  // Where the history first does not hold: the line of the log, which is
  // the number of the entry there while the chain holds; 0 when it holds.
  std::int64_t first_at = 0;

  bool holds() const { return faults.empty(); }
};

// Checks the history: every entry's hash and its link to the one before
// (History::read), and for every entry that holds, the bytes of each state
// it names (the file before and after it, and the data files a posted run
// rests on) are kept under their hash and hash to it.
Result<HistoryCheck, FileFault> check_history(History& history);

// The hashes of the states an entry names: the file before and after it
// (where there was or is one), and the data files it rests on (a fact named
// after a data file, such as a posted run's "EMPLFILE.INF"), each with what
// it is the state of ("EMPLFILE.INF before it").
struct NamedState {
  std::string hash;
  std::string what;
};
std::vector<NamedState> states_of(const HistoryEntry& entry);

}  // namespace crew
