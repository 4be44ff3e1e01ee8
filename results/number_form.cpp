/*
 * Writes a double as text, with the sign position made apart from the digits.
 */
#include "results/number_form.h"

#include <cmath>
#include <cstdio>

#include "shell/formulas.h"

namespace crew {

std::string number_form(double value) {
  if (std::isfinite(value) && value == std::trunc(value)) {
    return (value < 0 ? "-" : " ") + whole_numtext(std::fabs(value));
  }
  char buf[32];
  // The absolute value keeps "-" out of the buffer, so the "0." test also works for negatives:
  // -0.25 gives "-.25".
  std::snprintf(buf, sizeof buf, "%.7g", std::fabs(value));
  std::string digits = buf;
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);  // ".25", as numbers are written
  return (value < 0 ? "-" : " ") + digits;
}

std::string number_written(double value) { return number_form(value) + " "; }

}  // namespace crew
