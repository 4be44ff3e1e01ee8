#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/file_names.h"
#include "history/history.h"
#include "history/lock_file.h"
#include "platform/files.h"

namespace crew {

// Who holds which data file of the workplace, and whether its history
// holds, as the menu's status block says it. Read at every entry of the
// menu, cheaply: the six lock files, and of each history only what was
// appended since the last reading (the whole of it the first time), so that
// the menu stays within a frame however long the history grows. A damage
// made by hand before what was read already is found at the next start.
class WorkplaceActivity {
 public:
  struct Held {
    DataFile file = DataFile::kDefaults;
    LockHolder holder;
    bool stale = false;  // a lock of this host whose program has ended
  };

  // Reads the lock files of the data files named by `defaults`, and what
  // their histories appended since the last update.
  void update(Files& files, const Defaults& defaults);

  // The data files another program holds, in the files' order.
  const std::vector<Held>& held() const { return held_; }
  // The first damage of a history, as History::Read says it; empty when
  // every history holds.
  std::string damage() const;

 private:
  struct Watched {
    std::string data_file;  // a data file's name in the history's folder
    History::Mark mark;
    std::string damage;  // once damaged, no longer read
    bool read = false;
  };

  std::vector<Watched> histories_;
  std::vector<Held> held_;
};

}  // namespace crew
