/*
 * Converts a work force between the single quoted text item of its file, the string of task
 * characters and a readable list of numbers. Reading checks the text before handing it out;
 * writing and listing take it as it comes, so callers with other sources use workforce_text_fault
 * first.
 */
#include "data/force_file.h"

#include "data/item_reader.h"

namespace crew {

std::optional<DataFault> workforce_text_fault(std::string_view workforce, std::string_view file) {
  if (workforce.size() > kMaxWorkForce) {
    return DataFault{"String too long", std::string(file),
                     std::to_string(workforce.size()) + " tasks"};
  }
  for (std::size_t i = 0; i < workforce.size(); ++i) {
    // Codes 100 to 200 pass: 'c' (99) would be task -1 and code 201 task 101. A double quote (34),
    // CR and LF are thus refused, which lets force_file_bytes write the text unescaped.
    const int t = task_number(workforce[i]);
    if (t < 0 || t > 100) {
      return DataFault{
          "Subscript out of range", std::string(file),
          Place::character(static_cast<std::int64_t>(i) + 1, "task " + std::to_string(t))};
    }
  }
  return std::nullopt;
}

DataResult<std::string> read_force_file(std::string_view bytes, const std::string& file) {
  ItemReader items(file, bytes);
  std::string workforce = items.text();
  if (items.fault()) return *items.fault();
  if (auto fault = workforce_text_fault(workforce, file)) return *fault;
  return workforce;
}

std::string force_file_bytes(std::string_view workforce) {
  std::string bytes;
  // Four more for the two quotes, CR and LF.
  bytes.reserve(workforce.size() + 4);
  bytes += '"';
  bytes += workforce;
  bytes += "\"\r\n";
  return bytes;
}

std::string task_numbers_text(std::string_view workforce) {
  std::string out;
  for (char ch : workforce) out += (out.empty() ? "" : " ") + std::to_string(task_number(ch));
  return out;
}

}  // namespace crew
