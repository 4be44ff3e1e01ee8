#include "schedule/task_row.h"

#include "widgets/screen_text.h"

namespace crew {

std::string right_in(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text);
  return std::string(w - text.size(), ' ') + std::string(text);
}

namespace {

constexpr int kCrewsWidth = 35;

// The crews in their column: when they do not fit, as many groups as fit
// before " ...".
std::string crews_in_column(const std::string& crews) {
  if (crews.size() <= static_cast<std::size_t>(kCrewsWidth)) return fit(crews, kCrewsWidth);
  std::size_t end = crews.rfind(", ", kCrewsWidth - 4);
  if (end == std::string::npos) end = kCrewsWidth - 4;
  return fit(crews.substr(0, end) + " ...", kCrewsWidth);
}

}  // namespace

std::string task_row(const TaskFacts& f) {
  return " " + right_in(std::to_string(f.task), 3) + " " + fit(f.name, 22) + " " +
         fit(shift_word(f.shift), 6) + " " + crews_in_column(crews_text(f.groups)) + " " +
         right_in(money_text(f.cost), 8);
}

std::string task_row_heading() {
  return fit("  No", 5) + fit("Name", 23) + fit("Shift", 7) + fit("Crews", 36) +
         right_in("Per hour", 8);
}

}  // namespace crew
