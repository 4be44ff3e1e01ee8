#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace crew {

// One field definition of EMPLOYEE.INF.
struct Field {
  std::string name;
  std::int16_t width = 0;
};

// The table `fieldtable`: field slots 1 to 20. Slots that the file does not
// fill have an empty name and width 0.
class FieldTable {
 public:
  static constexpr int kMaxFields = 20;

  // Field i (1..20). Any other i ends the program with "Subscript out of range".
  const Field& field(int i) const;
  void set(int i, Field field);

  std::int16_t fieldcount = 0;

 private:
  // Held on the heap, so that a table moves at the cost of a pointer.
  std::vector<Field> fields_ = std::vector<Field>(kMaxFields + 1);
};

}  // namespace crew
