#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/fake/fakes.h"
#include "reading/problem.h"

namespace crew {

using reading::Problem;
using reading::Problems;

// A temporary folder holding the sample workplace, for tests that change one
// thing in it and look at what the data tool says.
class TestWorkplace {
 public:
  TestWorkplace();

  const std::string& dir() const { return tmp_.path(); }
  std::string read(const std::string& name) const;
  void write(const std::string& name, std::string_view bytes) const { tmp_.write(name, bytes); }
  void remove(const std::string& name) const;

  // Sets field k (1..8) of record n of EMPLFILE.INF to `value`, which must be
  // exactly as wide as the sample's field.
  void set_field(int n, int k, std::string_view value) const;
  // The sample's width of field k.
  static int width(int k);

  // What `crewdata check` finds, with drive letters mapped to folders.
  Problems check(std::map<char, std::string> drives = {}) const;

 private:
  TempDir tmp_;
};

// The problems as text, one a line, for failure messages.
std::string listed(const Problems& problems);

}  // namespace crew
