/*
 * Decides from seniority and name whether a record is printed; seniority without a number counts
 * as 0.
 */
#include "reports/listed_record.h"

#include "data/numeric.h"

namespace crew {

bool is_listed(const EmployeeRecord& record) {
  if (numeric_value(record.seniority) < 1) return false;
  if (record.emplname == std::string(20, ' ')) return false;
  return !record.emplname.starts_with("zzzzz");
}

}  // namespace crew
