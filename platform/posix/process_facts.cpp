#include "platform/posix/process_facts.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace crew {

std::int64_t this_process_id() { return static_cast<std::int64_t>(::getpid()); }

std::optional<std::int64_t> process_start(std::int64_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  // The command name stands in parentheses and may hold blanks: the fields
  // are counted from the last ")"; the start time is field 22.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n) {
    if (n == 22) return std::stoll(field);
  }
  return std::nullopt;
}

std::int64_t seconds_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string local_time_text(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  ::localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string s(text);
  // ISO 8601 writes the offset with a colon: +0100 becomes +01:00.
  if (s.size() >= 5) s.insert(s.size() - 2, ":");
  return s;
}

}  // namespace crew
