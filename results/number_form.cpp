#include "results/number_form.h"

#include <cmath>
#include <cstdio>

#include "shell/formulas.h"

namespace crew {

std::string number_form(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::string t = number_text(static_cast<long long>(value));
    t.pop_back();  // number_text ends with the blank that follows a number
    return t;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", std::fabs(value));
  std::string digits = buf;
  if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);  // ".25", as numbers are written
  return (value < 0 ? "-" : " ") + digits;
}

std::string number_written(double value) { return number_form(value) + " "; }

}  // namespace crew
