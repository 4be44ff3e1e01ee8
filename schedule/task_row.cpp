#include "schedule/task_row.h"

#include <algorithm>

#include "widgets/screen_text.h"

namespace crew {

std::string right_in(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  // Besides keeping a long text whole, this keeps the unsigned subtraction below from wrapping
  // round.
  if (text.size() >= w) return std::string(text);
  return std::string(w - text.size(), ' ') + std::string(text);
}

namespace {

constexpr int kCrewsWidth = 35;

// The crews in a column of `width`: when they do not fit, as many groups as
// fit before " ...".
std::string crews_in_column(const std::string& crews, int width) {
  if (crews.size() <= static_cast<std::size_t>(width)) return fit(crews, width);
  std::size_t end = crews.rfind(", ", static_cast<std::size_t>(width - 4));
  if (end == std::string::npos) end = static_cast<std::size_t>(width - 4);
  return fit(crews.substr(0, end) + " ...", width);
}

}  // namespace

std::string task_row(const TaskFacts& f) {
  // An hourly cost wider than its column takes its room from the crews.
  const std::string cost = money_text(f.cost);
  const int wider = std::max(0, static_cast<int>(cost.size()) - 8);
  return " " + right_in(std::to_string(f.task), 3) + " " + fit(f.name, 22) + " " +
         fit(shift_word(f.shift), 6) + " " +
         crews_in_column(crews_text(f.groups), kCrewsWidth - wider) + " " + right_in(cost, 8);
}

std::string task_row_heading() {
  return fit("  No", 5) + fit("Name", 23) + fit("Shift", 7) + fit("Crews", 36) +
         right_in("Per hour", 8);
}

}  // namespace crew
