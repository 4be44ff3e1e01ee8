#include "results/listing_lines.h"

#include "data/numeric.h"
#include "results/number_form.h"

namespace crew {

namespace {

// Every line of the listing starts at column 1, so the blanks up to column 5
// are four.
const std::string kIndent(4, ' ');

std::string asterisks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), '*'); }

}  // namespace

std::string jobheading(std::string_view description) {
  const int n = 38 - static_cast<int>(description.size() / 2);
  return " " + asterisks(n) + " " + std::string(description) + " " + asterisks(n - 1);
}

OutputLine employee_line(const EmployeeRecord& e) {
  return {kIndent,   number_written(numeric_value(e.seniority)), " (", e.emplnumber, ")  ",
          e.emplname};
}

OutputLine vacancy_line() { return {kIndent, "-VACANT-"}; }

}  // namespace crew
