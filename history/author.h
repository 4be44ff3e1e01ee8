#pragma once

#include <string>

namespace crew {

// Who makes a change: the user (login and full name), the host, and the
// program with its version. A history entry and a lock file say it.
struct Author {
  std::string login;
  std::string name;  // the full name, as the user account gives it; empty when none
  std::string host;
  std::string program;
  std::string version;
  bool operator==(const Author&) const = default;
};

// The author of this process's changes: the user it runs as, this host, and
// the program named by set_author_program (the version is the build's).
// Read from the system once, when it is first asked for.
const Author& this_author();

// Names the program in this_author(); each program's and tool's main calls it
// once, before anything is written ("SCHEDULE", "crewdata" ...). It reads
// nothing from the system itself.
void set_author_program(std::string program);

// Replaces this_author() as a whole: for tests, which write as a known user on
// a known host.
void set_author(Author author);

}  // namespace crew
